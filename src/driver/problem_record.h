// The current problem: its four record lines, the fields of the info line,
// the upper-cased problem text, and the per-problem words and flags that the
// later steps collect. Filled anew for every problem.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/line_reader.h"
#include "driver/run_context.h"

namespace zelmo {

struct ProblemRecord {
  std::string sizeLine;
  std::string infoLine;
  std::string whiteLine;  // upper-cased
  std::string blackLine;  // upper-cased
  int boardColumns = 8;
  int boardRows = 8;
  int cylinderDigit = 0;
  std::string stipulation;
  std::string parameters;
  std::string parameterGroup;
  std::string author;
  std::string source;
  std::string text3;
  std::string text4;
  std::string problemText;
};

// The square of every group of both piece lines as a number, and how many
// groups of both lines use each two-byte square. Rebuilt for every problem
// by the position step.
struct SquareKeys {
  std::vector<std::uint32_t> white;
  std::vector<std::uint32_t> black;
  std::vector<std::uint8_t> uses;  // by the square's two bytes; counts stop at 255
};

// A byte string being built, written through a pointer: room() makes space
// for n more bytes and gives where they go, setEnd() says where they ended.
struct TextBuilder {
  std::vector<char> bytes;
  std::size_t size = 0;

  char* room(std::size_t n) {
    if (size + n > bytes.size()) bytes.resize(2 * (size + n));
    return bytes.data() + size;
  }
  void setEnd(const char* end) { size = static_cast<std::size_t>(end - bytes.data()); }
  std::string_view view() const { return {bytes.data(), size}; }
};

// Working storage of the position step, kept with the problem only so that
// its memory is reused from one problem to the next.
struct PositionWork {
  SquareKeys keys;
  TextBuilder lines[3];  // the white, black and neutral lines being built
};

struct Problem {
  ProblemRecord record;
  std::string optionWords;     // words of the "Option" line, each with its leading blank
  bool noWhiteKing = false;    // set by the position step, read by the option step
  bool noBlackKing = false;
  std::string conditionWords;  // words of the "Bedingung " line
  PositionWork positionWork;
};

constexpr std::string_view DEFAULT_AUTHOR = "Marvalen";
// The lines of a record after its size line: the info line and the white
// and black piece lines.
constexpr int RECORD_LINES_AFTER_SIZE_LINE = 3;

// Reads record lines 2 to 4 after `sizeLine`, echoes them, sets the lines and
// the board numbers, writes the board remarks. False when the input ends (or
// fails) before the record is complete.
bool readProblemRecord(LineReader& input, const std::string& sizeLine, ProblemRecord& record,
                       RunContext& run);
void splitInfoLine(ProblemRecord& record);
void lowerCaseMarkerValue(ProblemRecord& record);
void writeAuthorAndSource(ProblemRecord& record, RunContext& run);
void buildProblemText(ProblemRecord& record);

}  // namespace zelmo
