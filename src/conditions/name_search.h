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

// The number of the name of each row of the text table and of the check table.
const std::size_t* textRowNames();
const std::size_t* checkRowNames();

// One pass over the text, trying only names whose first two bytes occur.
NameSet findConditionNames(std::string_view text);
// The same result by one plain search per name; the reference for tests and
// benchmarks.
NameSet findConditionNamesOneByOne(std::string_view text);

}  // namespace zelmo
