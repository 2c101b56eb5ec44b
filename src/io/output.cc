#include "io/output.h"

#include <cstring>

namespace zelmo {

namespace {

void failWith(Output& out) {
  out.failed = true;
  out.failure = out.sink->errorText();
}

// Fills the buffer before handing it on, so that the sink gets writes of
// the buffer's full size only (but the last): a file is then written in
// whole pages, which the file system takes and closes faster than writes
// of odd sizes. Whole buffers' worth of a long text go out without a copy.
void append(Output& out, std::string_view text) {
  if (out.failed || text.empty()) return;
  std::size_t capacity = out.buffer.size();
  if (out.used + text.size() < capacity) {
    std::memcpy(out.buffer.data() + out.used, text.data(), text.size());
    out.used += text.size();
    return;
  }
  std::size_t first = capacity - out.used;
  std::memcpy(out.buffer.data() + out.used, text.data(), first);
  out.used = capacity;
  if (!flushOutput(out)) return;
  text.remove_prefix(first);
  std::size_t whole = text.size() - text.size() % capacity;
  if (whole > 0 && !out.sink->write(text.data(), whole)) {
    failWith(out);
    return;
  }
  text.remove_prefix(whole);
  std::memcpy(out.buffer.data(), text.data(), text.size());
  out.used = text.size();
}

}  // namespace

Output makeOutput(ByteSink& sink, std::string_view lineEnd, std::size_t bufferSize) {
  Output out;
  out.sink = &sink;
  out.lineEnd = lineEnd;
  out.buffer.resize(bufferSize);
  return out;
}

void writeTextSlowly(Output& out, std::string_view text) { append(out, text); }

void writeLineSlowly(Output& out, std::string_view first, std::string_view second) {
  append(out, first);
  append(out, second);
  append(out, out.lineEnd);
}

bool flushOutput(Output& out) {
  if (out.failed) return false;
  if (out.used > 0) {
    std::size_t count = out.used;
    out.used = 0;
    if (!out.sink->write(out.buffer.data(), count)) {
      failWith(out);
      return false;
    }
  }
  return true;
}

bool finishOutput(Output& out) {
  if (!flushOutput(out)) return false;
  if (!out.sink->finish()) {
    failWith(out);
    return false;
  }
  return true;
}

}  // namespace zelmo
