#include "position/piece_names.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/bytes.h"

namespace zelmo {

// Grouped by code; the Czech names are bytes of the Windows-1250 code page.
const PieceNameRow PIECE_NAME_TABLE[] = {
    {"(1_5)SPRINGER", "15", false},
    {"(1_5)SKOKAN", "15", false},
    {"(1_6)SPRINGER", "16", false},
    {"(1_6)SKOKAN", "16", false},
    {"FLAMINGO", "16", false},
    {"(2_4)SPRINGER", "24", false},
    {"(2_4)SKOKAN", "24", false},
    {"(2_5)SPRINGER", "25", false},
    {"(2_5)SKOKAN", "25", false},
    {"KORSAR", "25", false},
    {"(3_5)SPRINGER", "35", false},
    {"(3_5)SKOKAN", "35", false},
    {"(3_7)SPRINGER", "37", false},
    {"(3_7)SKOKAN", "37", false},
    {"ADLER", "AD", false},
    {"EAGLE", "AD", false},
    {"ALFIL", "AL", false},
    {"AMAZONE", "AM", false},
    {"AMAZONKA", "AM", false},
    {"ANTILOPE", "AN", false},
    {"ANTILOPA", "AN", false},
    {"MAOREITER", "AO", false},
    {"BEROLINA", "BB", false},
    {"BEROLINA-SUPERBAUER", "BS", false},
    {"BISON", "BI", false},
    {"WURZEL-25-SPRINGER", "BU", false},
    {"KAMEL", "CA", false},
    {"CAMEL", "CA", false},
    {"VELBLOUD", "CA", false},
    {"KAMELREITERHUEPFER", "CH", false},
    {"CAMELREITERHUEPFER", "CH", false},
    {"KAMELREITER", "CR", false},
    {"CAMELREITER", "CR", false},
    {"CAT", "CT", false},
    {"CHARYBDIS", "CY", false},
    {"DABBABA", "DA", false},
    {"DABABA", "DA", false},
    {"DOPPELGRASHUEPFER", "DG", false},
    {"DRACHE", "DR", false},
    {"DRAK", "DR", false},
    {"DIAGONALSPIRALSPRINGER", "DS", false},
    {"DUMMY", "DU", false},
    {"EICHHOERNCHEN", "EI", false},
    {"ERLKOENIG", "EK", false},
    {"ELCH", "EL", false},
    {"ELAN", "EL", false},
    {"MOOSE", "EL", false},
    {"EQUIHOPPER", "EQ", false},
    {"ERZBISCHOF", "ER", false},
    {"FERS", "FE", false},
    {"FERSREITER", "FR", false},
    {"GRASHUEPFER-2", "G2", false},
    {"GRASHUEPFER-3", "G3", false},
    {"GNUREITERHUEPFER", "GH", false},
    {"GIRAFFE", "GI", false},
    {"\x8EIRAFA", "GI", false},
    {"\x9Eirafa", "GI", true},
    {"GRAL", "GL", false},
    {"GNU", "GN", false},
    {"GNUREITER", "GR", false},
    {"HEUSCHRECKE", "H", false},
    {"LOCUST", "H", false},
    {"SARAN\xC8" "E", "H", false},
    {"saran\xE8" "e", "H", true},
    {"HAMSTER", "HA", false},
    {"LAEUFERHEUSCHRECKE", "HL", false},
    {"NACHTREITERHEUSCHRECKE", "HN", false},
    {"TURMHEUSCHRECKE", "HT", false},
    {"KAENGURUH", "KA", false},
    {"KLOKAN", "KA", false},
    {"KONTRAGRASSHUEPFER", "KG", false},
    {"KOENIGSHUEPFER", "KH", false},
    {"KARDINAL", "KL", false},
    {"KAISERIN", "KN", false},
    {"C\xCDSA\xD8OVNA", "KN", false},
    {"c\xEDsa\xF8ovna", "KN", true},
    {"LEO", "LE", false},
    {"LAEUFERHUEPFER", "LH", false},
    {"ST\xD8" "ELCOV\xDD CVR\xC8" "EK", "LH", false},
    {"st\xF8" "elcov\xFD cvr\xE8" "ek", "LH", true},
    {"LION", "LI", false},
    {"LAEUFER-LION", "LL", false},
    {"MAO", "MA", false},
    {"MOA", "MO", false},
    {"NAO", "NA", false},
    {"NEREIDE", "ND", false},
    {"NON-STOP", "NE", false},
    {"NACHTREITERHUEPFER", "NH", false},
    {"T\xC1TO\x8AOV\xDD CVR\xC8" "EK", "NH", false},
    {"t\xE1to\x9Aov\xFD cvr\xE8" "ek", "NH", true},
    {"ORPHAN", "O", false},
    {"MOAREITER", "OA", false},
    {"OKAPI", "OK", false},
    {"ORIX", "OR", false},
    {"PAO", "PA", false},
    {"PFADFINDER", "PF", false},
    {"PFADFINDERIN", "PN", false},
    {"PRINZESSIN", "PR", false},
    {"PRINCEZNA", "PR", false},
    {"RANDSCHWEIN", "RD", false},  // the solver's code for the edgehog; RA is the rao
    {"ROSENHUEPFER", "RH", false},
    {"ROSENLION", "RN", false},
    {"ROSE", "RO", false},
    {"R\xD9\x8E" "E", "RO", false},
    {"r\xF9\x9E" "e", "RO", true},
    {"SUPERBAUER", "SB", false},
    {"SIRENE", "SI", false},
    {"SKYLLA", "SK", false},
    {"SPATZ", "SP", false},
    {"SPARROW", "SP", false},
    {"SPIRALSPRINGER", "SS", false},
    {"TURMHUEPFER", "TH", false},
    {"V\xCC\x8EOV\xDD CVR\xC8" "EK", "TH", false},
    {"v\xEC\x9Eov\xFD cvr\xE8" "ek", "TH", true},
    {"TURMLION", "TL", false},
    {"TRITON", "TR", false},
    {"UBIUBI", "UU", false},
    {"VAO", "VA", false},
    {"WARAN", "WA", false},
    {"WESIR", "WE", false},
    {"VEZ\xCDR", "WE", false},
    {"vez\xEDr", "WE", true},
    {"WESIRREITER", "WR", false},
    {"WURZEL-50-SPRINGER", "WF", false},
    {"WURZEL-50", "WF", false},
    {"ZEBRA", "Z", false},
    {"ZEBRAREITERHUEPFER", "ZH", false},
    {"ZEBRAREITER", "ZR", false},
};
const std::size_t PIECE_NAME_TABLE_SIZE = std::size(PIECE_NAME_TABLE);

const PieceNameRow LONG_PIECE_NAME_TABLE[] = {
    {"LAEUFER/TURM-JAEGER", "LJ", false},
    {"TURM/LAEUFER-JAEGER", "TJ", false},
    {"REFLEKTIERENDER LAEUFER", "RL", false},
    {"REFLEKTIERENDER SPRINGER", "RS", false},
};
const std::size_t LONG_PIECE_NAME_TABLE_SIZE = std::size(LONG_PIECE_NAME_TABLE);

namespace {

// The lower-case forms all hold accented bytes, which lower-casing the
// ASCII letters neither makes nor removes: a name without one cannot match
// them.
bool isAccented(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

bool rowMatches(const PieceNameRow& row, std::string_view name, bool accented, const std::string& lowered) {
  if (row.lowerCaseForm) return accented && equalBytes(row.name, lowered);
  return equalBytes(row.name, name);
}

// The same test without the lowered copy: a lower-case form equal to the
// name lowered holds an accented byte, and so then does the name.
bool rowMatches(const PieceNameRow& row, std::string_view name) {
  if (row.name.size() != name.size()) return false;
  if (!row.lowerCaseForm) return equalBytes(row.name, name);
  for (std::size_t i = 0; i < name.size(); ++i)
    if (lowerAscii(name[i]) != row.name[i]) return false;
  return true;
}

// The rows spread over buckets by their length and their first and last
// bytes lowered, each bucket in table order: a name can only match a row of
// its own bucket, and few rows share one.
constexpr std::size_t BUCKETS = 256;

std::size_t bucketOf(std::string_view name) {
  auto first = static_cast<unsigned char>(lowerAscii(name.front()));
  auto last = static_cast<unsigned char>(lowerAscii(name.back()));
  return (name.size() * 7 + first * 3 + last) % BUCKETS;
}

// The rows copied in bucket order, so that the look-up reads them in place.
struct RowsByBucket {
  std::array<std::uint16_t, BUCKETS + 1> start{};  // each bucket's first row in `rows`
  std::vector<PieceNameRow> rows;
  RowsByBucket() {
    std::vector<std::vector<std::size_t>> buckets(BUCKETS);
    for (std::size_t i = 0; i < PIECE_NAME_TABLE_SIZE; ++i) buckets[bucketOf(PIECE_NAME_TABLE[i].name)].push_back(i);
    for (std::size_t b = 0; b < BUCKETS; ++b) {
      start[b] = static_cast<std::uint16_t>(rows.size());
      for (std::size_t i : buckets[b]) rows.push_back(PIECE_NAME_TABLE[i]);
    }
    start[BUCKETS] = static_cast<std::uint16_t>(rows.size());
  }
};

// Built as the program starts (the table it copies is a constant), so that
// the look-up asks no guard.
const RowsByBucket BY_BUCKET;

}  // namespace

std::string_view lookUpPieceName(std::string_view name) {
  if (name.empty()) return {};
  std::size_t bucket = bucketOf(name);
  const PieceNameRow* row = BY_BUCKET.rows.data() + BY_BUCKET.start[bucket];
  const PieceNameRow* const end = BY_BUCKET.rows.data() + BY_BUCKET.start[bucket + 1];
  for (; row != end; ++row)
    if (rowMatches(*row, name)) return row->code;
  return {};
}

std::string_view lookUpPieceNameByScan(std::string_view name) {
  bool accented = isAccented(name);
  std::string lowered = accented ? lowerAsciiCopy(name) : std::string();
  for (std::size_t i = 0; i < PIECE_NAME_TABLE_SIZE; ++i)
    if (rowMatches(PIECE_NAME_TABLE[i], name, accented, lowered)) return PIECE_NAME_TABLE[i].code;
  return {};
}

}  // namespace zelmo
