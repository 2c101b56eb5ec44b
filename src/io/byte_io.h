// The I/O seam of the converter: the conversion reads bytes from a source and
// writes bytes to sinks. Files are one implementation (file_io.h), memory is
// another, used by the tests, the fuzzer and the benchmark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelmo {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `capacity` bytes; returns the count, 0 at the end of the
  // data, or -1 on a read error (then errorText() says why).
  virtual long read(char* buffer, std::size_t capacity) = 0;
  virtual std::string errorText() const = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes or returns false (then errorText() says why).
  virtual bool write(const char* data, std::size_t size) = 0;
  // Makes everything written durable as far as the sink can tell: flush and
  // close for a file. Returns false on failure.
  virtual bool finish() = 0;
  virtual std::string errorText() const = 0;
};

// How an output may replace the file its name holds.
struct OutputRules {
  bool inPlace = false;  // a file that cannot be replaced by a rename is written in place
};

// An output written aside and put under its name only once complete, so
// that a failed run leaves the name as it was.
class StagedSink : public ByteSink {
 public:
  // Puts the finished output under its name; false with errorText() set.
  virtual bool commit() = 0;
  // Drops what was written: the name keeps what it held.
  virtual void discard() = 0;
  // Asked before commit when several files are put in place together: the
  // file the name holds is kept aside, so that restore() can put it back
  // until settle() drops it. False with errorText() set.
  virtual bool keepEarlier() { return true; }
  // After commit: the name holds again what it held before (nothing, when
  // it held nothing). False with errorText() set.
  virtual bool restore() { return true; }
  // Drops the earlier file kept aside: the new one stands for good.
  virtual void settle() {}
};

// Reads from a byte string held in memory.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view data) : data_(data) {}
  long read(char* buffer, std::size_t capacity) override;
  std::string errorText() const override { return {}; }

 private:
  std::string_view data_;
  std::size_t offset_ = 0;
};

// Collects everything written in a string; it never fails.
class MemorySink : public ByteSink {
 public:
  std::string data;

  bool write(const char* bytes, std::size_t size) override;
  bool finish() override { return true; }
  std::string errorText() const override { return {}; }
};

}  // namespace zelmo
