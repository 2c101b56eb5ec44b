// The catalogue of every message the conversion reports, in the words and
// the order of docs/diagnostics.md (a test keeps the two in step): what it
// means, how to clear it, and whether it marks an error or a warning.
#pragma once

#include <cstddef>
#include <string_view>

#include "record/run_context.h"

namespace zelmo {

// An error: the solver will not solve the problem as the record meant it.
// A warning: the conversion is likely right, but the record is doubtful.
enum class Severity { error, warning };

struct CatalogueEntry {
  std::string_view title;
  Severity severity;
  // The texts after "Bemerkung " and after the console's problem number
  // ("*" stands for any text); empty where the message has no such line.
  std::string_view remark;
  std::string_view console;
  std::string_view meaning;  // `...` marks record or solver text
  std::string_view remedy;   // what follows "To clear it: "
};

// The most entries the catalogue may hold (the report keeps a bit for each).
constexpr std::size_t MOST_CATALOGUE_ENTRIES = 64;
extern const CatalogueEntry DIAGNOSTIC_CATALOGUE[];
extern const std::size_t DIAGNOSTIC_CATALOGUE_SIZE;

// Whether the text matches the pattern, in which "*" stands for any bytes.
bool matchesPattern(std::string_view text, std::string_view pattern);
// The entry whose texts the note's match, or null for a message the
// catalogue does not know.
const CatalogueEntry* findCatalogueEntry(const DiagnosticNote& note);
std::string_view severityName(Severity severity);

}  // namespace zelmo
