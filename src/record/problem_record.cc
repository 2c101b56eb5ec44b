#include "record/problem_record.h"

#include "record/diagnostics.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

// Cuts `field` before its first `separator`; the text after it goes to
// `after`. False, and nothing changed, when there is no separator.
bool cutAt(std::string_view& field, char separator, std::string_view& after) {
  std::size_t at = findFirst(field, separator);
  if (at == 0) return false;
  after = rest(field, at + 1);
  field = head(field, at - 1);
  return true;
}

}  // namespace

void splitInfoLine(ProblemRecord& record) {
  // The fields are cut as views of the info line and copied once at the end.
  std::string_view stipulation = record.infoLine;
  std::string_view author, source, text3, text4, parameters;
  if (cutAt(stipulation, '\'', author) && cutAt(author, ',', source) && cutAt(source, ',', text3) &&
      cutAt(text3, ',', text4)) {
    std::string_view ignored;
    cutAt(text4, ',', ignored);
    cutAt(text4, '{', ignored);
  }
  cutAt(stipulation, '/', parameters);
  record.stipulation.assign(stipulation);
  record.author.assign(author);
  record.source.assign(source);
  record.text3.assign(text3);
  record.text4.assign(text4);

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
  std::string& parameters = record.parameters;
  std::size_t marker = 0;
  for (std::size_t i = 0; i < parameters.size() && marker == 0; ++i)
    if (parameters[i] == 'X' || parameters[i] == 'x') marker = i + 1;
  for (std::size_t i = 0; i < parameters.size() && marker == 0; ++i)
    if (parameters[i] == 'T' || parameters[i] == 't') marker = i + 1;
  if (marker == 0) return;
  for (std::size_t i = marker; i < marker + 4 && i < parameters.size(); ++i)
    parameters[i] = lowerAscii(parameters[i]);
}

void writeAuthorAndSource(ProblemRecord& record, RunContext& run) {
  if (record.author.empty() && contains(run.runOptions, "AU")) record.author = DEFAULT_AUTHOR;
  if (!record.author.empty()) writeKeywordLine(run, "Autor ", record.author);
  if (!record.source.empty()) writeKeywordLine(run, "Quelle ", record.source);
}

void buildProblemText(ProblemRecord& record) {
  // Each byte gives at most two, so the text is written into room made for
  // the longest result and then cut to what was written.
  std::string& text = record.problemText;
  text.resize(2 * (record.text3.size() + record.text4.size()) + 1);
  char* at = text.data();
  auto add = [&at](std::string_view field) {
    for (char c : field) {
      switch (static_cast<unsigned char>(c)) {
        case 0xFC: case 0xDC: *at++ = 'U'; *at++ = 'E'; break;
        case 0xE4: case 0xC4: *at++ = 'A'; *at++ = 'E'; break;
        case 0xF6: case 0xD6: *at++ = 'O'; *at++ = 'E'; break;
        // "~", "`" and "\\" are no letters of any name or condition:
        // dropped, so that a name written with one of them is still found.
        case 0x7E: case 0x60: case 0x5C: break;
        default: *at++ = upperAscii(c);
      }
    }
  };
  add(record.text3);
  *at++ = ' ';
  add(record.text4);
  text.resize(static_cast<std::size_t>(at - text.data()));
}

}  // namespace zelmo
