// Where a run finds its input and puts its output files: on the file
// system for the command line, or under names held in memory for the page
// in the browser. The run is the same code over either.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "io/byte_io.h"
#include "io/file_io.h"
#include "io/name_lock.h"

namespace zelmo {

// The name that stands for standard input as the input and for standard
// output as the output.
constexpr std::string_view STANDARD_STREAM_NAME = "-";

class FileSet {
 public:
  virtual ~FileSet() = default;
  // Opens the run's input ("-" standard input); null with `failure` set
  // ("File not found" for a name that holds no file).
  virtual std::unique_ptr<ByteSource> openInput(const std::string& name, std::string& failure) = 0;
  // Why `name` must not be written, or empty: it is the opened input, or
  // where the console goes.
  virtual std::string outputFault(const std::string& name) = 0;
  // Whether two names name one file.
  virtual bool sameFile(const std::string& first, const std::string& second) = 0;
  // Starts an output under `name` ("-" standard output); null with
  // `failure` set.
  virtual std::unique_ptr<StagedSink> createOutput(const std::string& name, const OutputRules& rules,
                                                   std::string& failure) = 0;
  // What `name` holds, as lookAtFile (file_io.h) tells.
  virtual FileFound lookAt(const std::string& name, std::size_t maxBytes, std::string& start,
                           std::string& failure) = 0;
  // Locks `name` for the run (name_lock.h): null with `failure` set when no
  // lock can be had.
  virtual std::unique_ptr<NameLock> lock(const std::string& name, const std::function<void()>& beforeWait,
                                         std::string& failure) = 0;
  // The same text for every spelling of one file, to take locks in one order.
  virtual std::string lockKey(const std::string& name) = 0;
  // Whether an output under `name` goes where the console goes: "-", or a
  // name that reaches standard output's pipe.
  virtual bool isStandardOutput(const std::string& name) { return name == STANDARD_STREAM_NAME; }
  // Why the output must not go to standard output, or empty: standard
  // output is the opened input file.
  virtual std::string standardOutputFault() { return {}; }
};

// The file system (file_io.h, output_file.h).
class SystemFiles : public FileSet {
 public:
  std::unique_ptr<ByteSource> openInput(const std::string& name, std::string& failure) override;
  std::string outputFault(const std::string& name) override;
  bool sameFile(const std::string& first, const std::string& second) override;
  std::unique_ptr<StagedSink> createOutput(const std::string& name, const OutputRules& rules,
                                           std::string& failure) override;
  FileFound lookAt(const std::string& name, std::size_t maxBytes, std::string& start,
                   std::string& failure) override;
  std::unique_ptr<NameLock> lock(const std::string& name, const std::function<void()>& beforeWait,
                                 std::string& failure) override;
  std::string lockKey(const std::string& name) override;
  bool isStandardOutput(const std::string& name) override;
  std::string standardOutputFault() override;

 private:
  int inputDescriptor_ = -1;
};

// Files held in memory, each a name and its bytes: the inputs are named in
// `inputs` before the run (their bytes stay the caller's), and an output is
// in `outputs` under its name once it has been committed. A name is one
// file, as it is spelt; "-" is a name like any other, and no lock is needed.
class MemoryFiles : public FileSet {
 public:
  std::map<std::string, std::string_view> inputs;
  std::map<std::string, std::string> outputs;

  std::unique_ptr<ByteSource> openInput(const std::string& name, std::string& failure) override;
  std::string outputFault(const std::string& name) override;
  bool sameFile(const std::string& first, const std::string& second) override;
  std::unique_ptr<StagedSink> createOutput(const std::string& name, const OutputRules& rules,
                                           std::string& failure) override;
  FileFound lookAt(const std::string& name, std::size_t maxBytes, std::string& start,
                   std::string& failure) override;
  std::unique_ptr<NameLock> lock(const std::string& name, const std::function<void()>& beforeWait,
                                 std::string& failure) override;
  std::string lockKey(const std::string& name) override { return name; }

 private:
  std::string inputName_;
  bool inputOpened_ = false;
};

}  // namespace zelmo
