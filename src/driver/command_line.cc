#include "driver/command_line.h"

#include "driver/run_context.h"
#include "text/bytes.h"

namespace zelmo {

std::string joinArguments(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

CommandLine parseCommandLine(std::string_view text) {
  CommandLine line;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) {
    line.empty = true;
    return line;
  }
  std::size_t blank = findFirst(text, ' ');
  if (blank == 0) {
    line.inputName = text;
    return line;
  }
  line.hasOutput = true;
  line.inputName = head(text, blank - 1);
  std::string_view after = rest(text, blank + 1);
  std::size_t next = findFirst(after, ' ');
  if (next == 0) {
    line.outputName = after;
    return line;
  }
  line.outputName = head(after, next - 1);
  line.runOptions = upperAsciiCopy(rest(after, next + 1));
  return line;
}

void showUsage(Output& console) {
  writeText(console, "         ZELMO v");
  writeLine(console, VERSION_TEXT);
  writeLine(console, "");
  writeLine(console, "prevod INP/OUT souboru z MORDEXu do souboru pro POPEYE");
  writeLine(console, "");
  writeLine(console, "(prevadi i exokameny podle textu3,4)");
  writeLine(console, "");
  writeLine(console, "Spusteni programu:");
  writeLine(console, "");
  writeLine(console, "ZELMO file1.out file2.py");
  writeLine(console, "");
}

}  // namespace zelmo
