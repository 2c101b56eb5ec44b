// Finds which names of the condition tables stand in a problem text as
// whole names: an occurrence that lies wholly inside an occurrence of a
// longer table name does not count.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

namespace zelmo {

// Every distinct name of both condition tables has one number.
constexpr std::size_t MAX_CONDITION_NAMES = 128;
using NameSet = std::bitset<MAX_CONDITION_NAMES>;

// The rows of the text table and of the check table whose names a set holds,
// as bits in row order (bit i of word i / 64 for row i).
struct NamedRows {
  std::uint64_t textRows[2] = {0, 0};
  std::uint32_t checkRows = 0;

  bool operator==(const NamedRows&) const = default;
  bool empty() const { return *this == NamedRows{}; }
};
// The rows of the names of a set, looked up in the tables.
NamedRows rowsOf(const NameSet& names);

// One pass over the text, trying only names whose first three bytes stand
// at the place; the rows of the names found.
NamedRows findConditionRows(std::string_view text);
// The names that pass finds.
NameSet findConditionNames(std::string_view text);
// The same names by one plain search per name; the reference for tests and
// benchmarks.
NameSet findConditionNamesOneByOne(std::string_view text);

}  // namespace zelmo
