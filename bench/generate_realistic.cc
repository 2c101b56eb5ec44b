// Writes a deterministic collection shaped like a real one to standard
// output: most problems orthodox (#2, #3, h#2, s#, kings and ordinary pieces
// only, pawns on their own rows), a minority with fairy pieces named in the
// texts, a few with conditions, authors, sources and comments in Czech and
// German as an editor's user types them (Windows-1250 bytes), now and then a
// comment line between problems. Usage: zelmo_generate_realistic PROBLEMS [SEED]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "collection_writer.h"

namespace {

std::mt19937 generator;

unsigned pick(unsigned count) { return generator() % count; }
bool chance(unsigned percent) { return pick(100) < percent; }
template <std::size_t N>
const char* pick(const char* const (&options)[N]) { return options[pick(static_cast<unsigned>(N))]; }

// One option of a table, by weights that add up to 100.
struct Weighted {
  unsigned weight;
  const char* text;
};
template <std::size_t N>
const char* pickWeighted(const Weighted (&options)[N]) {
  unsigned roll = pick(100);
  for (const Weighted& option : options) {
    if (roll < option.weight) return option.text;
    roll -= option.weight;
  }
  return options[N - 1].text;
}

const Weighted ORTHODOX_STIPULATIONS[] = {{40, "#2"}, {16, "#3"}, {16, "h#2"}, {6, "h#3"}, {5, "s#2"},
                                          {3, "s#3"}, {3, "#4"}, {3, "h#2*"}, {2, "#2*"}, {2, "s#5"},
                                          {1, "h#4"}, {1, "sh#5"}, {1, "ser-h#7"}, {1, "r#2"}};
const Weighted FAIRY_STIPULATIONS[] = {{35, "h#2"}, {20, "#2"}, {15, "h#3"}, {10, "s#2"},
                                       {8, "#3"},   {5, "h=2"}, {4, "hs#2"}, {3, "ser-h#9"}};
// Conditions of fairy problems: the record's code and the name the texts give.
struct Condition {
  const char* code;
  const char* text;
};
const Condition CONDITIONS[] = {{"/C", "Circe"},       {"/M", "Madrasi"},  {"/^", "Maximummer"},
                                {"", "Anticirce"},     {"", "Patrouilleschach"}, {"", "Isardam"},
                                {"/G", "Sentinelles"}, {"/CM", "Circe Madrasi"}};

// Czech and German names with their accents (Windows-1250).
const char* const AUTHORS[] = {"J. Nov\xE1k",      "P. Dvo\xF8\xE1k",   "M. Svoboda",      "K. Mare\x9A",
                               "V. \x8Akoda",      "J. K\xF8\xED\x9E",  "Z. Mach",         "M. Kone\xE8n\xFD",
                               "H. Schmidt",       "W. M\xFCller",      "K. Fabel",        "E. Zepler",
                               "J. Kohtz",         "F. Pachman",        "L. Kn\xF6ppel",   "A. Kraemer",
                               "J. Nov\xE1k & P. Dvo\xF8\xE1k"};
const char* const SOURCES[] = {"\xC8" "eskoslovensk\xFD \x9A" "ach 1998", "\xC8" "s. \x9A" "ach 1975",
                               "Die Schwalbe 1989",   "feenschach 2010",         "Deutsche Schachzeitung 1962",
                               "\x8A" "achov\xE1 skladba 2001", "Pravda 1956", "Schach-Echo 1971",
                               "Original",            "Problemista 2003",        "Rud\xE9 pr\xE1vo 1960"};
// The third and fourth texts of an orthodox problem: mostly empty.
const char* const ORTHODOX_TEXTS[] = {"", "", "", "", "", "", "", "", "", "", "", "",
                                      "1. cena", "2. \xE8" "estn\xE9 uzn\xE1n\xED", "Zwilling b) Kd4",
                                      "2 \xF8" "e\x9A" "en\xED", "Widmung F. Pachman", "1. Preis",
                                      "Satzspiel", "lob", "2. ehrende Erw\xE4hnung"};
// Fairy pieces as the texts name them (German, Czech), by the letter the
// record gives them.
const char* const FAIRY_NAMES[] = {"Grash\xFCpfer", "Nachtreiter", "Kamel", "Zebra", "Velbloud",
                                   "Amazone", "Leo", "Pao", "Vao", "Heuschrecke", "Giraffe",
                                   "Kaenguruh", "Rose", "v\xEC\x9Eov\xFD cvr\xE8" "ek", "Princezna",
                                   "Nachtreiterh\xFCpfer", "Superbauer", "Dummy"};
const char FAIRY_LETTERS[] = "XYZAEFW";
const char* const COMMENTS[] = {"\xD8" "e\x9A" "en\xED: 1.Dh4! hroz\xED 2.Dd4#",
                                "L\xF6sung: 1.Sf3! droht 2.Dd5#",
                                "1.Vd1? Kd5! 1.Je3! zugzwang",
                                "Autorsk\xE9 \xF8" "e\x9A" "en\xED: 1.Kd2 Jb3 2.Kc3 Jd4#",
                                "Zwei L\xF6sungen mit Echo.",
                                "Oprava: pe\x9A" "ec na b2 m\xEDsto c2."};

std::string taken;  // squares used in the problem being written

std::string square(unsigned columns, unsigned fromRow, unsigned toRow) {
  std::string s(2, ' ');
  for (int tries = 0; tries < 100; ++tries) {
    s[0] = static_cast<char>('A' + pick(columns));
    s[1] = static_cast<char>('1' + fromRow + pick(toRow - fromRow + 1));
    if (taken.find(s) == std::string::npos) break;
  }
  taken += s;
  return s;
}

// The ordinary pieces of one side: king first, then officers and pawns in
// the numbers of real problems.
std::string side(unsigned columns, unsigned rows, unsigned officers, unsigned pawns) {
  std::string line = "K" + square(columns, 0, rows - 1);
  const char* const OFFICERS = "DVVSSJJ";
  for (unsigned i = 0; i < officers; ++i) line += OFFICERS[pick(7)] + square(columns, 0, rows - 1);
  for (unsigned i = 0; i < pawns; ++i) line += "P" + square(columns, 1, rows - 2);
  return line;
}

void writeProblem(std::string& out) {
  bool fairy = chance(12);
  bool small = chance(1);
  unsigned columns = small ? 6 : 8;
  unsigned rows = small ? 6 : 8;
  out += small ? " 6 6 0\r\n" : " 8 8 0\r\n";
  taken.clear();

  std::string white = side(columns, rows, 1 + pick(5), pick(5));
  std::string black = side(columns, rows, pick(5), pick(6));
  std::string text3 = fairy ? "" : pick(ORTHODOX_TEXTS);
  std::string text4 = fairy ? "" : pick(ORTHODOX_TEXTS);
  std::string parameters;
  if (fairy) {
    // One to three fairy pieces, each named before its square; sometimes
    // the fixed grasshopper or nightrider letters; now and then a condition.
    unsigned count = 1 + pick(3);
    for (unsigned i = 0; i < count; ++i) {
      std::string sq = square(columns, 0, rows - 1);
      bool fixed = chance(25);
      char letter = fixed ? (chance(60) ? 'C' : 'T') : FAIRY_LETTERS[i];
      std::string& line = chance(50) ? white : black;
      line += letter + sq;
      if (fixed) continue;
      if (!text3.empty()) text3 += ' ';
      text3 += std::string(pick(FAIRY_NAMES)) + ' ' + letter + static_cast<char>(sq[0] - 'A' + 'a') + sq[1];
    }
    if (chance(30)) {
      const Condition& condition = CONDITIONS[pick(static_cast<unsigned>(std::size(CONDITIONS)))];
      parameters = condition.code;
      text4 = condition.text;
    }
  }
  if (chance(1)) black[0] = '-';  // a damaged record: no black king letter

  std::string_view stipulation = fairy ? pickWeighted(FAIRY_STIPULATIONS) : pickWeighted(ORTHODOX_STIPULATIONS);
  std::string_view author = pick(AUTHORS);
  zelmo::bench::appendInfoLine(out, stipulation, parameters, author, pick(SOURCES), text3, text4);
  out += white + "\r\n" + black + "\r\n";
  if (chance(15)) out += std::string(pick(COMMENTS)) + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  return zelmo::bench::writeCollection(argc, argv, "zelmo_generate_realistic", generator, 1998u, "Sb\xEDrka \xFAloh \x9A" "achov\xE9ho krou\x9Eku\r\n", writeProblem);
}
