#include "conditions/name_search.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "conditions/condition_tables.h"

namespace zelmo {

namespace {

constexpr std::size_t ROW_COUNT = TEXT_CONDITION_TABLE_SIZE + CODE_CHECK_TABLE_SIZE;

// The rows of both tables counted together: the text table's, then the
// check table's.
constexpr std::string_view nameOfRow(std::size_t row) {
  return row < TEXT_CONDITION_TABLE_SIZE ? TEXT_CONDITION_TABLE[row].name
                                         : CODE_CHECK_TABLE[row - TEXT_CONDITION_TABLE_SIZE].name;
}

// Whether a row from `from` up to `row` holds the name of `row`.
constexpr bool nameSeenBefore(std::size_t row, std::size_t from = 0) {
  for (std::size_t before = from; before < row; ++before)
    if (nameOfRow(before) == nameOfRow(row)) return true;
  return false;
}

constexpr bool pairSeenBefore(std::size_t row) {
  for (std::size_t before = 0; before < row; ++before)
    if (nameOfRow(before).substr(0, 2) == nameOfRow(row).substr(0, 2)) return true;
  return false;
}

constexpr std::size_t distinctNames() {
  std::size_t count = 0;
  for (std::size_t row = 0; row < ROW_COUNT; ++row) count += !nameSeenBefore(row);
  return count;
}

constexpr std::size_t distinctFirstPairs() {
  std::size_t count = 0;
  for (std::size_t row = 0; row < ROW_COUNT; ++row) count += !pairSeenBefore(row);
  return count;
}

// A name in two rows of one table would give that table's row twice.
constexpr bool namesDifferWithinEachTable() {
  for (std::size_t row = 0; row < ROW_COUNT; ++row) {
    std::size_t tableStart = row < TEXT_CONDITION_TABLE_SIZE ? 0 : TEXT_CONDITION_TABLE_SIZE;
    if (nameSeenBefore(row, tableStart)) return false;
  }
  return true;
}

constexpr bool everyNameHasThreeBytes() {
  for (std::size_t row = 0; row < ROW_COUNT; ++row)
    if (nameOfRow(row).size() < 3) return false;
  return true;
}

constexpr std::size_t NAME_COUNT = distinctNames();
constexpr std::size_t BUCKET_COUNT = distinctFirstPairs();

static_assert(NAME_COUNT <= MAX_CONDITION_NAMES, "a NameSet holds every name");
static_assert(NAME_COUNT < 256, "name numbers, and the count of names, fit a byte");
static_assert(BUCKET_COUNT < 256, "bucket numbers fit a byte");
static_assert(TEXT_CONDITION_TABLE_SIZE <= 64 * std::size(NamedRows{}.textRows), "text rows fit their bits");
static_assert(CODE_CHECK_TABLE_SIZE <= 32, "check rows fit their bits");
static_assert(namesDifferWithinEachTable(), "each name has at most one row in each table");
static_assert(everyNameHasThreeBytes(), "no name starts in a text's last two bytes");

// A pair of bytes as the number a two-byte word holding them has, so that the
// search reads each pair of the text with one load.
constexpr std::size_t pairOf(char first, char second) {
  constexpr bool little = std::endian::native == std::endian::little;
  std::size_t lowByte = static_cast<unsigned char>(little ? first : second);
  std::size_t highByte = static_cast<unsigned char>(little ? second : first);
  return lowByte | highByte << 8;
}
std::size_t pairAt(const char* at) {
  std::uint16_t pair;
  std::memcpy(&pair, at, 2);
  return pair;
}

struct NameEntry {
  std::string_view name;
  std::uint8_t number = 0;
  NamedRows rows;
};

constexpr std::uint8_t FIRST_PAIR = 1;
constexpr std::uint8_t SECOND_PAIR = 2;

// The names numbered in the order of their first rows, and grouped in
// slots by their first three bytes.
struct NameIndex {
  std::array<NameEntry, NAME_COUNT> byNumber{};
  // pairBucket[pair] is 0 when no name starts with the pair, else 1 + the
  // number of its bucket.
  std::array<std::uint8_t, 65536> pairBucket{};
  // pairRole[pair] has FIRST_PAIR when a name starts with the pair, and
  // SECOND_PAIR when a name's second and third bytes are the pair.
  std::array<std::uint8_t, 65536> pairRole{};
  // The names of bucket b whose third byte is t, longest first, are
  // bySlot[i] for i from slotStart[256 * b + t] up to slotStart[256 * b + t + 1].
  std::array<std::uint8_t, 256 * BUCKET_COUNT + 1> slotStart{};
  // How many first bytes all the names of a slot share.
  std::array<std::uint8_t, 256 * BUCKET_COUNT> slotShared{};
  std::array<NameEntry, NAME_COUNT> bySlot{};
};

constexpr NameIndex buildIndex() {
  NameIndex index;
  std::size_t count = 0;
  for (std::size_t row = 0; row < ROW_COUNT; ++row) {
    std::string_view name = nameOfRow(row);
    std::size_t number = 0;
    while (number < count && index.byNumber[number].name != name) ++number;
    NameEntry& entry = index.byNumber[number];
    if (number == count) {
      entry.name = name;
      entry.number = static_cast<std::uint8_t>(count++);
    }
    if (row < TEXT_CONDITION_TABLE_SIZE)
      entry.rows.textRows[row / 64] |= std::uint64_t{1} << (row % 64);
    else
      entry.rows.checkRows |= std::uint32_t{1} << (row - TEXT_CONDITION_TABLE_SIZE);
  }
  std::array<std::size_t, NAME_COUNT> slotOf{};
  std::size_t buckets = 0;
  std::size_t longest = 0;
  for (const NameEntry& entry : index.byNumber) {
    std::uint8_t& bucket = index.pairBucket[pairOf(entry.name[0], entry.name[1])];
    if (bucket == 0) bucket = static_cast<std::uint8_t>(++buckets);
    index.pairRole[pairOf(entry.name[0], entry.name[1])] |= FIRST_PAIR;
    index.pairRole[pairOf(entry.name[1], entry.name[2])] |= SECOND_PAIR;
    slotOf[entry.number] = 256 * (bucket - std::size_t{1}) + static_cast<unsigned char>(entry.name[2]);
    ++index.slotStart[slotOf[entry.number] + 1];
    if (entry.name.size() > longest) longest = entry.name.size();
  }
  for (std::size_t slot = 0; slot < 256 * BUCKET_COUNT; ++slot) index.slotStart[slot + 1] += index.slotStart[slot];
  // Placed longest first, so that each slot is in that order.
  std::array<std::size_t, 256 * BUCKET_COUNT> next{};
  for (std::size_t slot = 0; slot < 256 * BUCKET_COUNT; ++slot) next[slot] = index.slotStart[slot];
  for (std::size_t size = longest; size > 0; --size)
    for (const NameEntry& entry : index.byNumber)
      if (entry.name.size() == size) index.bySlot[next[slotOf[entry.number]]++] = entry;
  for (std::size_t slot = 0; slot < 256 * BUCKET_COUNT; ++slot) {
    if (index.slotStart[slot] == index.slotStart[slot + 1]) continue;
    std::string_view shared = index.bySlot[index.slotStart[slot]].name;
    for (std::size_t i = index.slotStart[slot]; i < index.slotStart[slot + 1]; ++i) {
      std::string_view name = index.bySlot[i].name;
      std::size_t k = 0;
      while (k < shared.size() && k < name.size() && name[k] == shared[k]) ++k;
      shared = shared.substr(0, k);
    }
    index.slotShared[slot] = static_cast<std::uint8_t>(shared.size());
  }
  return index;
}

constexpr NameIndex NAME_INDEX = buildIndex();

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
// The same for the `left` bytes from `at`.
bool startsWith(const char* at, std::size_t left, std::string_view name, std::size_t known) {
  if (left < name.size()) return false;
  for (std::size_t i = known; i < name.size(); ++i)
    if (at[i] != name[i]) return false;
  return true;
}

// Calls `take` with each name that stands in the text as a whole name, once
// for each place where it does. Where names stand at one place, all but the
// longest lie inside it; the longest lies inside a longer name exactly when
// a name that begins before it reaches as far as it does.
template <class Take>
void searchNames(std::string_view text, Take take) {
  const std::uint8_t* pairBucket = NAME_INDEX.pairBucket.data();
  const std::uint8_t* slotStart = NAME_INDEX.slotStart.data();
  const char* begin = text.data();
  const char* textEnd = begin + text.size();
  const char* reached = begin;  // the furthest end of a name begun before `at`
  auto tryAt = [&](const char* at) {
    std::size_t bucket = pairBucket[pairAt(at)];
    if (bucket == 0) return;
    std::size_t slot = 256 * (bucket - 1) + static_cast<unsigned char>(at[2]);
    std::size_t first = slotStart[slot];
    if (first == slotStart[slot + 1]) return;
    // Every name of the slot starts with the three bytes at hand, and with
    // the bytes they all share, which are compared once.
    std::size_t left = static_cast<std::size_t>(textEnd - at);
    std::size_t shared = NAME_INDEX.slotShared[slot];
    if (!startsWith(at, left, NAME_INDEX.bySlot[first].name.substr(0, shared), 3)) return;
    for (std::size_t i = first; i < slotStart[slot + 1]; ++i) {
      const NameEntry& entry = NAME_INDEX.bySlot[i];
      if (!startsWith(at, left, entry.name, shared)) continue;
      const char* end = at + entry.name.size();
      if (end > reached) {
        take(entry);
        reached = end;
      }
      return;
    }
  };
  // Every name has three bytes or more, so none starts in the last two. The
  // places are taken two at a time, by the pair after the first of them: a
  // name starting at the first has that pair as its second and third bytes,
  // one starting at the second has it as its first two, and in most texts
  // neither holds.
  if (text.size() < 3) return;
  const char* lastStart = textEnd - 3;
  for (const char* at = begin; at <= lastStart; at += 2) {
    std::uint8_t role = NAME_INDEX.pairRole[pairAt(at + 1)];
    if (role == 0) continue;
    if (role & SECOND_PAIR) tryAt(at);
    if ((role & FIRST_PAIR) && at < lastStart) tryAt(at + 1);
  }
}

// A longer name that holds a name at `offset`.
struct Container {
  std::size_t name;
  std::size_t offset;
};

// For the plain search: the longer names that hold each name.
std::vector<std::vector<Container>> findContainers() {
  std::vector<std::vector<Container>> containers(NAME_COUNT);
  for (const NameEntry& entry : NAME_INDEX.byNumber) {
    for (const NameEntry& longer : NAME_INDEX.byNumber) {
      if (longer.name.size() <= entry.name.size()) continue;
      for (std::size_t at = longer.name.find(entry.name); at != std::string_view::npos;
           at = longer.name.find(entry.name, at + 1))
        containers[entry.number].push_back({longer.number, at});
    }
  }
  return containers;
}

}  // namespace

NamedRows rowsOf(const NameSet& names) {
  NamedRows rows;
  for (std::size_t row = 0; row < ROW_COUNT; ++row) {
    std::size_t number = 0;
    while (NAME_INDEX.byNumber[number].name != nameOfRow(row)) ++number;
    if (!names[number]) continue;
    if (row < TEXT_CONDITION_TABLE_SIZE)
      rows.textRows[row / 64] |= std::uint64_t{1} << (row % 64);
    else
      rows.checkRows |= std::uint32_t{1} << (row - TEXT_CONDITION_TABLE_SIZE);
  }
  return rows;
}

NamedRows findConditionRows(std::string_view text) {
  NamedRows rows;
  searchNames(text, [&rows](const NameEntry& entry) {
    rows.textRows[0] |= entry.rows.textRows[0];
    rows.textRows[1] |= entry.rows.textRows[1];
    rows.checkRows |= entry.rows.checkRows;
  });
  return rows;
}

NameSet findConditionNames(std::string_view text) {
  NameSet found;
  searchNames(text, [&found](const NameEntry& entry) { found.set(entry.number); });
  return found;
}

NameSet findConditionNamesOneByOne(std::string_view text) {
  static const std::vector<std::vector<Container>> containers = findContainers();
  auto insideLongerName = [&](std::size_t name, std::size_t at) {
    for (const Container& container : containers[name])
      if (at >= container.offset && standsAt(text, at - container.offset, NAME_INDEX.byNumber[container.name].name))
        return true;
    return false;
  };
  NameSet found;
  for (const NameEntry& entry : NAME_INDEX.byNumber) {
    for (std::size_t at = text.find(entry.name); at != std::string_view::npos; at = text.find(entry.name, at + 1)) {
      if (!insideLongerName(entry.number, at)) {
        found.set(entry.number);
        break;
      }
    }
  }
  return found;
}

}  // namespace zelmo
