#include "record/record_reader.h"

#include "record/diagnostics.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

// "10", or a blank and one digit.
int boardNumber(std::string_view twoCharacters) {
  if (twoCharacters == "10") return 10;
  return twoCharacters.size() == 2 ? twoCharacters[1] - '0' : 0;
}

void echo(RunContext& run, const std::string& line) {
  if (!line.empty()) writeRemark(run, line);
  if (run.notes != nullptr) run.notes->addRecordLine(line);
}

bool readRecordLine(LineReader& input, std::string& line, RunContext& run) {
  if (!readLine(input, line)) return false;
  echo(run, line);
  return true;
}

}  // namespace

bool readProblemRecord(LineReader& input, std::string_view sizeLineRead, ProblemRecord& record,
                       RunContext& run) {
  // The size line may be a view of the input's buffer, which the reading
  // below overwrites.
  record.sizeLine = sizeLineRead;
  const std::string& sizeLine = record.sizeLine;
  echo(run, sizeLine);
  if (!readRecordLine(input, record.infoLine, run)) return false;
  if (!readRecordLine(input, record.whiteLine, run)) return false;
  makeUpperAscii(record.whiteLine);
  if (!readRecordLine(input, record.blackLine, run)) return false;
  makeUpperAscii(record.blackLine);

  record.boardColumns = boardNumber(part(sizeLine, 1, 2));
  record.boardRows = boardNumber(part(sizeLine, 3, 2));
  record.cylinderDigit = charAt(sizeLine, 6) - '0';
  if (record.cylinderDigit != 0) reportRemark(run, "!?! Zylinder board not for POPEYE");
  if (record.boardColumns > 8 || record.boardRows > 8) reportRemark(run, "!?! board not for POPEYE");
  return true;
}

}  // namespace zelmo
