// Taking the next line, inline for the loops that read many short lines:
// from the buffer when it lies whole there, else put together.
#pragma once

#include <string>
#include <string_view>

#include "io/line_reader.h"

namespace zelmo {

// Reads the next line as readLine does and shows it in `line` until the
// next read, without copying it when it lies in the buffer; `spare` holds a
// line that has to be put together, of which only the first `keepAtMost`
// bytes are kept (and shown).
inline bool takeLine(LineReader& reader, std::string& spare, std::size_t keepAtMost,
                     std::string_view& line) {
  return reader.takeLineInBuffer(line) || takeLineSlowly(reader, spare, keepAtMost, line);
}

}  // namespace zelmo
