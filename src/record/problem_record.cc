#include "record/problem_record.h"

#include <array>
#include <cstring>

#include "record/diagnostics.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

// Where the first `separator` at or after `from` stands, or the line's
// length; found by the library's vector search.
std::size_t fieldEnd(std::string_view line, std::size_t from, char separator) {
  const void* at = std::memchr(line.data() + from, separator, line.size() - from);
  return at == nullptr ? line.size() : static_cast<std::size_t>(static_cast<const char*>(at) - line.data());
}

// The plain rule for one byte of the problem text: the German umlauts
// spelt out, "~", "`" and "\\" dropped (they are no letters of any name or
// condition, so a name written with one of them is still found), every
// other byte upper-cased. Writes at `at` and returns the end.
constexpr char* addProblemTextByte(char c, char* at) {
  switch (static_cast<unsigned char>(c)) {
    case 0xFC: case 0xDC: *at++ = 'U'; *at++ = 'E'; break;
    case 0xE4: case 0xC4: *at++ = 'A'; *at++ = 'E'; break;
    case 0xF6: case 0xD6: *at++ = 'O'; *at++ = 'E'; break;
    case 0x7E: case 0x60: case 0x5C: break;
    default: *at++ = upperAscii(c);
  }
  return at;
}

// For every byte that the plain rule turns into one other byte but 0, that
// byte; 0 for the rest, which take the plain rule.
constexpr std::array<char, 256> makeSingleBytes() {
  std::array<char, 256> single{};
  for (int byte = 0; byte < 256; ++byte) {
    char out[2] = {0, 0};
    if (addProblemTextByte(static_cast<char>(byte), out) == out + 1) single[byte] = out[0];
  }
  return single;
}
constexpr std::array<char, 256> SINGLE_PROBLEM_TEXT_BYTE = makeSingleBytes();

// The same for the pass that builds the problem text from the info line:
// "," and "{", which may end text 3 or text 4 there, and "0", whose first
// place the pass notes, take the slow way.
constexpr std::array<char, 256> makeTextPassBytes() {
  std::array<char, 256> single = makeSingleBytes();
  single[static_cast<unsigned char>(',')] = 0;
  single[static_cast<unsigned char>('{')] = 0;
  single[static_cast<unsigned char>('0')] = 0;
  return single;
}
constexpr std::array<char, 256> TEXT_PASS_BYTE = makeTextPassBytes();

// Adds the problem text of texts 3 and 4 of the info line, which start at
// `from`, at `at`: text 3 ends at the first ",", text 4 at the next "," or
// "{". Sets where they end (the line's length when not found) and the place
// (from 1) of the first "0" written, 0 when none is, and returns the text's
// end. The loop works on local copies: a byte written through a char
// pointer could be any object, so the compiler would reload every other one
// after it.
char* addTexts(std::string_view line, std::size_t from, std::size_t& end3, std::size_t& end4,
               std::size_t& firstZero, char* at) {
  char* const text = at;
  const char* bytes = line.data();
  const std::size_t size = line.size();
  bool inText4 = false;
  end3 = size;
  std::size_t i = from;
  for (; i < size; ++i) {
    char c = bytes[i];
    char single = TEXT_PASS_BYTE[static_cast<unsigned char>(c)];
    // Marked as the likely way so that the compiler lays out the loop
    // around it: one jump fewer a byte.
    if (single != 0) [[likely]] {
      *at++ = single;
      continue;
    }
    if (c == ',' || (inText4 && c == '{')) {
      if (inText4) break;
      end3 = i;
      inText4 = true;
      *at++ = ' ';
      continue;
    }
    if (c == '0' && firstZero == 0) firstZero = static_cast<std::size_t>(at - text) + 1;
    at = addProblemTextByte(c, at);
  }
  if (!inText4) *at++ = ' ';
  end4 = i;
  return at;
}

}  // namespace

void splitInfoLine(ProblemRecord& record) {
  // The fields are cut as views of the info line, each searched once from
  // the end of the one before; the stipulation and the parameters, which
  // later steps rewrite, are copied. The stipulation ends at the first "'",
  // author and source each at the next ",". Texts 3 and 4 are found in the
  // pass that builds the problem text from them: text 3 ends at the next
  // ",", text 4 at the next "," or before it at a "{". A field whose end is
  // not found runs to the end of the line; those after it stay empty. Every
  // end found lies within the line, so the views are made from the line's
  // bytes directly, without substr's checks.
  std::string_view line = record.infoLine;
  std::size_t start = 0;
  auto nextField = [&line, &start](char separator) {
    if (start > line.size()) return std::string_view();
    std::size_t end = fieldEnd(line, start, separator);
    std::string_view field(line.data() + start, end - start);
    start = end + 1;
    return field;
  };
  std::string_view stipulation = nextField('\'');
  record.author = nextField(',');
  record.source = nextField(',');

  // Each byte gives at most two, so the text is written into room made for
  // the longest result and then cut to what was written. The string is
  // grown only when shorter than that room: growing fills the new bytes.
  std::string& text = record.problemText;
  bool textsReached = start <= line.size();
  std::size_t room = 2 * (textsReached ? line.size() - start : 0) + 1;
  if (text.size() < room) text.resize(room);
  char* at = text.data();
  record.problemTextFirstZero = 0;
  if (textsReached) {
    std::size_t end3 = 0;
    std::size_t end4 = 0;
    at = addTexts(line, start, end3, end4, record.problemTextFirstZero, at);
    record.text3 = {line.data() + start, end3 - start};
    record.text4 = end3 < line.size() ? std::string_view(line.data() + end3 + 1, end4 - end3 - 1)
                                      : std::string_view();
  } else {
    record.text3 = {};
    record.text4 = {};
    *at++ = ' ';
  }
  text.resize(static_cast<std::size_t>(at - text.data()));

  // The parameters follow the first "/" of the stipulation: a short field,
  // which findFirst searches with a plain loop, not a library call.
  std::string_view parameters;
  if (std::size_t place = findFirst(stipulation, '/'); place != 0) {
    std::size_t slash = place - 1;
    parameters = stipulation.substr(slash + 1);
    stipulation = stipulation.substr(0, slash);
  }
  record.stipulation.assign(stipulation);

  // The first group "@(" ... ")" moves out of the parameters; what follows
  // its ")" stays with them.
  std::size_t groupStart = findFirst(parameters, "@(");
  if (groupStart == 0) {
    record.parameters.assign(parameters);
    record.parameterGroup.clear();
    return;
  }
  std::string_view group = rest(parameters, groupStart);
  record.parameters.assign(head(parameters, groupStart - 1));
  if (std::size_t close = findFirst(group, ')')) {
    record.parameters.append(rest(group, close + 1));
    group = head(group, close);
  }
  record.parameterGroup.assign(group);
}

void lowerCaseMarkerValue(ProblemRecord& record) {
  // The first "X" (of either case), else the first "T", found in one pass:
  // setting bit 0x20 makes "x" of "X" and "t" of "T" and of no other byte.
  std::string& parameters = record.parameters;
  std::size_t marker = 0;
  std::size_t firstT = 0;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    char lowered = static_cast<char>(parameters[i] | 0x20);
    if (lowered == 'x') {
      marker = i + 1;
      break;
    }
    if (lowered == 't' && firstT == 0) firstT = i + 1;
  }
  if (marker == 0) marker = firstT;
  if (marker == 0) return;
  for (std::size_t i = marker; i < marker + 4 && i < parameters.size(); ++i)
    parameters[i] = lowerAscii(parameters[i]);
}

void writeAuthorAndSource(ProblemRecord& record, RunContext& run) {
  if (record.author.empty() && contains(run.runOptions, "AU")) record.author = DEFAULT_AUTHOR;
  if (!record.author.empty()) writeTextLine(run, SolverKeyword::author, record.author);
  if (!record.source.empty()) writeTextLine(run, SolverKeyword::source, record.source);
}

char* addProblemTextBytePlainly(char c, char* at) { return addProblemTextByte(c, at); }

void buildProblemText(ProblemRecord& record) {
  // Each byte gives at most two, so the text is written into room made for
  // the longest result and then cut to what was written. Nearly every byte
  // gives one byte, taken from a table.
  std::string& text = record.problemText;
  text.resize(2 * (record.text3.size() + record.text4.size()) + 1);
  char* at = text.data();
  auto add = [&at](std::string_view field) {
    for (char c : field) {
      char single = SINGLE_PROBLEM_TEXT_BYTE[static_cast<unsigned char>(c)];
      if (single != 0)
        *at++ = single;
      else
        at = addProblemTextByte(c, at);
    }
  };
  add(record.text3);
  *at++ = ' ';
  add(record.text4);
  text.resize(static_cast<std::size_t>(at - text.data()));
  record.problemTextFirstZero = findFirst(text, '0');
}

}  // namespace zelmo
