// What the conversion tells a listener as it goes: the record's lines as
// read, and, as each solver line is written, its keyword and values. The
// report is built from these; a run without a listener pays a null test.
#pragma once

#include <string_view>

#include "record/diagnostic_table.h"
#include "text/solver_keywords.h"

namespace zelmo {

enum class PieceColour { white, black, neutral };

// One piece of a piece line, as written: the solver's code ("K", "CA") and
// square ("e1").
struct WrittenPiece {
  std::string_view code;
  std::string_view square;
  PieceColour colour = PieceColour::white;
  bool royal = false;
};

// A diagnostic as written: the text after "Bemerkung " and the console text
// after the problem's number (or the whole console line); either may be
// missing, as the table says.
struct RaisedDiagnostic {
  Diagnostic id;
  std::string_view remark;
  std::string_view console;
};

class ConversionListener {
 public:
  virtual ~ConversionListener() = default;
  // A line of the problem's record, before any change.
  virtual void recordLine(std::string_view) {}
  // A line of text or words for the solver: the author, source,
  // stipulation, holes, condition, option and time-limit lines, with the
  // text written after the keyword.
  virtual void solverLine(SolverKeyword, std::string_view) {}
  virtual void piece(const WrittenPiece&) {}
  // An imitator's square, as the condition line gives it.
  virtual void imitator(std::string_view /*square*/) {}
  virtual void diagnostic(const RaisedDiagnostic&) {}
};

}  // namespace zelmo
