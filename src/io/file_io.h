// The input file and the console streams behind the I/O seam, on the
// standard C library's streams. The converter buffers on its own, so the
// input is read unbuffered and the console is flushed at its end. On
// Windows the input is opened by its wide name, and the console streams
// stay in text mode, so that their lines end in CR LF, as the platform's do.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "io/byte_io.h"

namespace zelmo {

constexpr std::string_view FILE_NOT_FOUND = "File not found";

class FileSource : public ByteSource {
 public:
  ~FileSource() override;
  // Opens `name` for reading; on failure returns false and sets `failure`
  // ("File not found" for a missing file, otherwise the system's text).
  bool open(const std::string& name, std::string& failure);
  // Reads the process's standard input instead (as bytes, on Windows too).
  void attachStandardInput();
  long read(char* buffer, std::size_t capacity) override;
  std::string errorText() const override { return error_; }
  int descriptor() const;

 private:
  std::FILE* file_ = nullptr;
  std::string error_;
};

// The output written to the process's standard output ("-" as the output
// name), as bytes, directly: it cannot be held back, so commit and discard
// do nothing.
class StandardOutputSink : public StagedSink {
 public:
  StandardOutputSink();
  bool write(const char* data, std::size_t size) override;
  bool finish() override;
  bool commit() override { return true; }
  void discard() override {}
  std::string errorText() const override { return error_; }

 private:
  std::string error_;
};

// What a name holds, links followed.
enum class FileFound { none, empty, notRegular, folder, withBytes };
// Looks at `name` without changing it; for a file with bytes, its first
// bytes (at most `maxBytes`) are read into `start`. A name that cannot be
// looked at gives `none` with `failure` set (a link loop among them).
FileFound lookAtFile(const std::string& name, std::size_t maxBytes, std::string& start, std::string& failure);

class FileSink : public ByteSink {
 public:
  ~FileSink() override;
  // Writes to an already open stream (standard output or error), which
  // finish() flushes but does not close.
  void attach(std::FILE* stream);
  bool write(const char* data, std::size_t size) override;
  bool finish() override;
  std::string errorText() const override { return error_; }

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::string error_;
};

}  // namespace zelmo
