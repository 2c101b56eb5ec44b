// Writes a deterministic collection of problems in the editor's format to
// standard output: mostly plausible problems (fairy pieces named in the
// texts, conditions by code and by name, set play, small boards, free text
// between them) and a few damaged ones. Usage: zelmo_generate PROBLEMS [SEED]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "collection_writer.h"

namespace {

std::mt19937 generator;

std::size_t pick(std::size_t count) { return generator() % count; }
template <std::size_t N>
const char* pick(const char* const (&options)[N]) { return options[pick(N)]; }

// Squares already taken in the problem being written.
std::string taken;

std::string square(int columns = 8, int rows = 8) {
  std::string s(2, ' ');
  do {
    s[0] = static_cast<char>('A' + pick(static_cast<std::size_t>(columns)));
    s[1] = static_cast<char>('1' + pick(static_cast<std::size_t>(rows)));
  } while (taken.find(s) != std::string::npos && taken.size() < 60);
  taken += s;
  taken += ' ';
  return s;
}

const char* const STIPULATIONS[] = {"#2", "#3", "h#2", "h#3", "h#2*", "s#2", "sh#5", "ser-h#7", "h=2",
                                    "#2*", "r#3", "hs#2", "H# 2,5", "ss#4", "semir#3", "sd#6"};
// Parameter codes, each with the condition name a text may give for it.
struct Parameter {
  const char* codes;
  const char* name;
};
const Parameter PARAMETERS[] = {{"", ""}, {"", ""}, {"", ""}, {"", ""}, {"/D", ""}, {"/C", "Circe"},
                                {"/M", "Madrasi"}, {"/C3M", "Couscouscirce Madrasi"}, {"/R", ""},
                                {"/^", "Maximummer"}, {"/@(K)", "Koeko"}, {"/@(Ie4)", "Imitator"},
                                {"/^2", ""}, {"/G", "Sentinelles"}, {"/@(G)", "Grille"}};
const char* const AUTHORS[] = {"J. Novak", "P. Dvorak", "M. Svoboda", "K. Marek", "A. Author", ""};
const char* const SOURCES[] = {"Ceskoslovensky sach 1998", "feenschach 2010", "Probleemblad",
                               "The Problemist 1975", "Original", ""};
const char* const FAIRY_NAMES[] = {"Kamel", "Grash\xFCpfer-2", "Amazone", "Zebra", "Nachtreiterh\xFCpfer",
                                   "Velbloud", "Leo", "Pao", "Vao", "Heuschrecke", "Giraffe",
                                   "(1_5)Springer", "Rose", "v\xEC\x9Eov\xFD cvr\xE8" "ek", "Gnu"};
const char* const CONDITION_TEXTS[] = {"", "", "", "", "", "", "Anticirce", "Patrouilleschach",
                                       "Isardam", "Immunschach", "Andernachschach", "Volage"};
const char* const FREE_TEXTS[] = {"", "", "Reseni: 1.Dd8! hrozi 2.Dh4#",
                                  "2 solutions: 1.Kd2 Sb3 2.Kc3 Sd4# and 1.Kf2 Sf3 2.Kg3 Sh4#",
                                  "Comment on the theme of this problem, long enough to be cut into "
                                  "two or even three remark lines of sixty-four characters each."};

std::string pieces(const char* letters, int count, int columns, int rows) {
  std::string line;
  for (int i = 0; i < count; ++i) {
    line += letters[pick(std::char_traits<char>::length(letters))];
    line += square(columns, rows);
  }
  return line;
}

void writeProblem(std::string& out) {
  bool small = pick(20) == 0;
  int columns = small ? 6 : 8;
  int rows = small ? 6 : 8;
  out += small ? " 6 6 0\r\n" : " 8 8 0\r\n";
  taken.clear();

  std::string fairyLetter = pick(3) == 0 ? "X" : "";
  std::string fairySquare = square(columns, rows);
  std::string text3 = fairyLetter.empty() ? "" : std::string(pick(FAIRY_NAMES)) + " X" + fairySquare;
  const Parameter& parameter = PARAMETERS[pick(std::size(PARAMETERS))];
  std::string text4 = std::string(parameter.name) + " " + pick(CONDITION_TEXTS);
  bool setPlay = pick(6) == 0;
  if (setPlay) text4 += " 0.1... + 1.Kd2";
  std::string_view stipulation = pick(STIPULATIONS);
  std::string_view author = pick(AUTHORS);
  zelmo::bench::appendInfoLine(out, stipulation, parameter.codes, author, pick(SOURCES), text3, text4);

  std::string white = "K" + square(columns, rows) + pieces("DVSJPPCT", 1 + pick(6), columns, rows);
  if (!fairyLetter.empty()) white += fairyLetter + fairySquare;
  std::string black = "K" + square(columns, rows) + pieces("DVSJPP", 1 + pick(8), columns, rows);
  if (pick(50) == 0) black[0] = '-';  // a damaged record
  out += white + "\r\n" + black + "\r\n";
  std::string free = pick(FREE_TEXTS);
  if (!free.empty()) out += free + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  return zelmo::bench::writeCollection(argc, argv, "zelmo_generate", generator, 2026u, "Sbirka uloh\r\n", writeProblem);
}
