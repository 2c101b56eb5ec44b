// Finds which names of the condition tables stand in a problem text as
// whole names: an occurrence that lies wholly inside an occurrence of a
// longer table name does not count.
#pragma once

#include <bitset>
#include <string_view>

namespace zelmo {

// Every distinct name of both condition tables has one number.
constexpr std::size_t MAX_CONDITION_NAMES = 128;
using NameSet = std::bitset<MAX_CONDITION_NAMES>;

std::size_t textRowName(std::size_t row);   // number of the name of a text table row
std::size_t checkRowName(std::size_t row);  // number of the name of a check table row

// One pass over the text, trying only names whose first two bytes occur.
NameSet findConditionNames(std::string_view text);
// The same result by one plain search per name; the reference for tests and
// benchmarks.
NameSet findConditionNamesOneByOne(std::string_view text);

}  // namespace zelmo
