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

// A longer name that holds a name at `offset`.
struct Container {
  std::size_t name;
  std::size_t offset;
};

// A name of a first-pair bucket with its third byte, or NO_THIRD_BYTE for a
// name of two bytes: most names of a bucket differ from the text there, and
// are passed over for one comparison.
constexpr int NO_THIRD_BYTE = -1;
struct Candidate {
  std::size_t name;
  int third;
};

struct NameIndex {
  std::vector<std::string_view> names;
  std::vector<std::size_t> textRows;
  std::vector<std::size_t> checkRows;
  std::vector<int> textRowOfName;   // -1 for a name of the check table only
  std::vector<int> checkRowOfName;  // -1 for a name of the text table only
  std::vector<std::vector<Container>> containers;
  // The names by their first two bytes: pairBucket[pair] is 0 when no name
  // starts with the pair, else 1 + the number of the bucket in byFirstPair.
  std::vector<std::uint8_t> pairBucket;
  std::vector<std::vector<Candidate>> byFirstPair;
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
    std::size_t pair = pairOf(static_cast<unsigned char>(name[0]), static_cast<unsigned char>(name[1]));
    if (index.pairBucket.empty()) index.pairBucket.assign(65536, 0);
    if (index.pairBucket[pair] == 0) {
      index.byFirstPair.emplace_back();
      index.pairBucket[pair] = static_cast<std::uint8_t>(index.byFirstPair.size());
    }
    int third = name.size() > 2 ? static_cast<unsigned char>(name[2]) : NO_THIRD_BYTE;
    index.byFirstPair[index.pairBucket[pair] - 1].push_back({n, third});
  }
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
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    std::uint8_t bucket =
        pairBucket[pairOf(static_cast<unsigned char>(text[at]), static_cast<unsigned char>(text[at + 1]))];
    if (bucket == 0) continue;
    // Past the text's end no third byte matches (a byte is 0 to 255).
    int third = at + 2 < text.size() ? static_cast<unsigned char>(text[at + 2]) : -2;
    for (const Candidate& candidate : index.byFirstPair[bucket - 1]) {
      // Every name of the bucket starts with the pair at hand.
      if (candidate.third != third && candidate.third != NO_THIRD_BYTE) continue;
      std::size_t name = candidate.name;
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
