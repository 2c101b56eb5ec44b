#include "conditions/name_search.h"

#include <bit>
#include <iterator>
#include <vector>

#include "conditions/condition_tables.h"

namespace zelmo {

namespace {

// The limits of the search, checked against the tables as they stand.
constexpr std::size_t distinctNames() {
  std::size_t count = 0;
  auto counted = [&](std::string_view name, std::size_t textRows, std::size_t checkRows) {
    for (std::size_t row = 0; row < textRows; ++row)
      if (TEXT_CONDITION_TABLE[row].name == name) return true;
    for (std::size_t row = 0; row < checkRows; ++row)
      if (CODE_CHECK_TABLE[row].name == name) return true;
    return false;
  };
  for (std::size_t row = 0; row < TEXT_CONDITION_TABLE_SIZE; ++row)
    if (!counted(TEXT_CONDITION_TABLE[row].name, row, 0)) ++count;
  for (std::size_t row = 0; row < CODE_CHECK_TABLE_SIZE; ++row)
    if (!counted(CODE_CHECK_TABLE[row].name, TEXT_CONDITION_TABLE_SIZE, row)) ++count;
  return count;
}

constexpr std::size_t distinctFirstPairs() {
  std::size_t count = 0;
  for (std::size_t row = 0; row < TEXT_CONDITION_TABLE_SIZE + CODE_CHECK_TABLE_SIZE; ++row) {
    auto nameOf = [](std::size_t r) {
      return r < TEXT_CONDITION_TABLE_SIZE ? TEXT_CONDITION_TABLE[r].name
                                           : CODE_CHECK_TABLE[r - TEXT_CONDITION_TABLE_SIZE].name;
    };
    bool seen = false;
    for (std::size_t before = 0; before < row && !seen; ++before)
      seen = nameOf(before).substr(0, 2) == nameOf(row).substr(0, 2);
    if (!seen) ++count;
  }
  return count;
}

static_assert(distinctNames() <= MAX_CONDITION_NAMES, "a NameSet holds every name");
static_assert(TEXT_CONDITION_TABLE_SIZE <= 64 * std::size(NamedRows{}.textRows), "text rows fit their bits");
static_assert(CODE_CHECK_TABLE_SIZE <= 32, "check rows fit their bits");
static_assert(distinctFirstPairs() < 256, "bucket numbers fit a byte");

constexpr bool everyNameHasThreeBytes() {
  for (std::size_t row = 0; row < TEXT_CONDITION_TABLE_SIZE; ++row)
    if (TEXT_CONDITION_TABLE[row].name.size() < 3) return false;
  for (std::size_t row = 0; row < CODE_CHECK_TABLE_SIZE; ++row)
    if (CODE_CHECK_TABLE[row].name.size() < 3) return false;
  return true;
}
static_assert(everyNameHasThreeBytes(), "the search finds a name by its first three bytes");
static_assert(MAX_CONDITION_NAMES < 256, "name numbers, and the count of names, fit a byte");

// A longer name that holds a name at `offset`.
struct Container {
  std::size_t name;
  std::size_t offset;
};

struct NameIndex {
  std::vector<std::string_view> names;
  std::vector<std::size_t> textRows;
  std::vector<std::size_t> checkRows;
  std::vector<int> textRowOfName;   // -1 for a name of the check table only
  std::vector<int> checkRowOfName;  // -1 for a name of the text table only
  std::vector<std::vector<Container>> containers;
  // The names by their first two bytes: pairBucket[pair] is 0 when no name
  // starts with the pair, else 1 + the number of its bucket.
  std::vector<std::uint8_t> pairBucket;
  // The names of bucket b whose third byte is t: byThird[i] for i from
  // thirdStart[256 * b + t] up to thirdStart[256 * b + t + 1].
  std::vector<std::uint8_t> thirdStart;
  std::vector<std::uint8_t> byThird;
};

std::size_t numberOf(NameIndex& index, std::string_view name) {
  for (std::size_t i = 0; i < index.names.size(); ++i)
    if (index.names[i] == name) return i;
  index.names.push_back(name);
  return index.names.size() - 1;
}

std::size_t pairOf(unsigned char first, unsigned char second) { return first << 8 | second; }

NameIndex buildIndex() {
  NameIndex index;
  for (std::size_t row = 0; row < TEXT_CONDITION_TABLE_SIZE; ++row)
    index.textRows.push_back(numberOf(index, TEXT_CONDITION_TABLE[row].name));
  for (std::size_t row = 0; row < CODE_CHECK_TABLE_SIZE; ++row)
    index.checkRows.push_back(numberOf(index, CODE_CHECK_TABLE[row].name));
  index.textRowOfName.assign(index.names.size(), -1);
  index.checkRowOfName.assign(index.names.size(), -1);
  for (std::size_t row = 0; row < index.textRows.size(); ++row)
    index.textRowOfName[index.textRows[row]] = static_cast<int>(row);
  for (std::size_t row = 0; row < index.checkRows.size(); ++row)
    index.checkRowOfName[index.checkRows[row]] = static_cast<int>(row);
  index.containers.resize(index.names.size());
  for (std::size_t n = 0; n < index.names.size(); ++n) {
    std::string_view name = index.names[n];
    for (std::size_t c = 0; c < index.names.size(); ++c) {
      std::string_view longer = index.names[c];
      if (longer.size() <= name.size()) continue;
      for (std::size_t at = longer.find(name); at != std::string_view::npos; at = longer.find(name, at + 1))
        index.containers[n].push_back({c, at});
    }
  }
  index.pairBucket.assign(65536, 0);
  // Each name's slot, then the names sorted by slot (counted, then placed).
  std::vector<std::size_t> slotOfName;
  std::size_t buckets = 0;
  for (std::string_view name : index.names) {
    std::size_t pair = pairOf(static_cast<unsigned char>(name[0]), static_cast<unsigned char>(name[1]));
    if (index.pairBucket[pair] == 0) index.pairBucket[pair] = static_cast<std::uint8_t>(++buckets);
    slotOfName.push_back(256 * (index.pairBucket[pair] - std::size_t{1}) + static_cast<unsigned char>(name[2]));
  }
  index.thirdStart.assign(256 * buckets + 1, 0);
  for (std::size_t slot : slotOfName) ++index.thirdStart[slot + 1];
  for (std::size_t slot = 0; slot < 256 * buckets; ++slot) index.thirdStart[slot + 1] += index.thirdStart[slot];
  std::vector<std::uint8_t> next(index.thirdStart.begin(), index.thirdStart.end() - 1);
  index.byThird.resize(index.names.size());
  for (std::size_t n = 0; n < index.names.size(); ++n)
    index.byThird[next[slotOfName[n]]++] = static_cast<std::uint8_t>(n);
  return index;
}

const NameIndex& nameIndex() {
  static const NameIndex index = buildIndex();
  return index;
}

// Whether `name` stands in `text` at `at`. Names are short and most
// differ from the text within their first bytes, where a byte loop is done
// before a library call would have begun.
// The first `known` bytes are known to match.
bool standsAt(std::string_view text, std::size_t at, std::string_view name, std::size_t known = 0) {
  if (at > text.size() || text.size() - at < name.size()) return false;
  for (std::size_t i = known; i < name.size(); ++i)
    if (text[at + i] != name[i]) return false;
  return true;
}

bool insideLongerName(const NameIndex& index, std::size_t name, std::string_view text, std::size_t at) {
  for (const Container& container : index.containers[name]) {
    if (at >= container.offset && standsAt(text, at - container.offset, index.names[container.name])) return true;
  }
  return false;
}

}  // namespace

NamedRows rowsOf(const NameSet& names) {
  const NameIndex& index = nameIndex();
  NamedRows rows;
  const NameSet low(~std::uint64_t{0});
  const std::uint64_t words[2] = {(names & low).to_ullong(), (names >> 64).to_ullong()};
  for (std::size_t word = 0; word < 2; ++word) {
    for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
      std::size_t name = 64 * word + static_cast<std::size_t>(std::countr_zero(bits));
      if (int row = index.textRowOfName[name]; row >= 0)
        rows.textRows[row / 64] |= std::uint64_t{1} << (row % 64);
      if (int row = index.checkRowOfName[name]; row >= 0) rows.checkRows |= std::uint32_t{1} << row;
    }
  }
  return rows;
}

NameSet findConditionNames(std::string_view text) {
  const NameIndex& index = nameIndex();
  NameSet found;
  const std::uint8_t* pairBucket = index.pairBucket.data();
  const std::uint8_t* thirdStart = index.thirdStart.data();
  // Every name has three bytes or more, so none starts in the last two.
  for (std::size_t at = 0; at + 2 < text.size(); ++at) {
    std::uint8_t bucket =
        pairBucket[pairOf(static_cast<unsigned char>(text[at]), static_cast<unsigned char>(text[at + 1]))];
    if (bucket == 0) continue;
    std::size_t slot = 256 * (bucket - std::size_t{1}) + static_cast<unsigned char>(text[at + 2]);
    // Every name of the slot starts with the three bytes at hand.
    for (std::size_t i = thirdStart[slot]; i < thirdStart[slot + 1]; ++i) {
      std::size_t name = index.byThird[i];
      if (found[name] || !standsAt(text, at, index.names[name], 3)) continue;
      if (!insideLongerName(index, name, text, at)) found.set(name);
    }
  }
  return found;
}

NameSet findConditionNamesOneByOne(std::string_view text) {
  const NameIndex& index = nameIndex();
  NameSet found;
  for (std::size_t name = 0; name < index.names.size(); ++name) {
    std::string_view wanted = index.names[name];
    for (std::size_t at = text.find(wanted); at != std::string_view::npos; at = text.find(wanted, at + 1)) {
      if (!insideLongerName(index, name, text, at)) {
        found.set(name);
        break;
      }
    }
  }
  return found;
}

}  // namespace zelmo
