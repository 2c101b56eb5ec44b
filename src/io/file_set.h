// Where a run finds its input and puts its output files: on the file
// system for the command line, or under names held in memory for the page
// in the browser. The run is the same code over either.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "io/byte_io.h"

namespace zelmo {

class FileSet {
 public:
  virtual ~FileSet() = default;
  // Opens the run's input; null with `failure` set ("File not found" for a
  // name that holds no file).
  virtual std::unique_ptr<ByteSource> openInput(const std::string& name, std::string& failure) = 0;
  // Why `name` must not be written, or empty: it is the opened input, or
  // where the console goes.
  virtual std::string outputFault(const std::string& name) = 0;
  // Whether two names name one file.
  virtual bool sameFile(const std::string& first, const std::string& second) = 0;
  // Starts an output under `name`; null with `failure` set.
  virtual std::unique_ptr<StagedSink> createOutput(const std::string& name, const OutputRules& rules,
                                                   std::string& failure) = 0;
};

// The file system (file_io.h, output_file.h).
class SystemFiles : public FileSet {
 public:
  std::unique_ptr<ByteSource> openInput(const std::string& name, std::string& failure) override;
  std::string outputFault(const std::string& name) override;
  bool sameFile(const std::string& first, const std::string& second) override;
  std::unique_ptr<StagedSink> createOutput(const std::string& name, const OutputRules& rules,
                                           std::string& failure) override;

 private:
  int inputDescriptor_ = -1;
};

// Files held in memory, each a name and its bytes: the inputs are named in
// `inputs` before the run (their bytes stay the caller's), and an output is
// in `outputs` under its name once it has been committed. A name is one
// file, as it is spelt.
class MemoryFiles : public FileSet {
 public:
  std::map<std::string, std::string_view> inputs;
  std::map<std::string, std::string> outputs;

  std::unique_ptr<ByteSource> openInput(const std::string& name, std::string& failure) override;
  std::string outputFault(const std::string& name) override;
  bool sameFile(const std::string& first, const std::string& second) override;
  std::unique_ptr<StagedSink> createOutput(const std::string& name, const OutputRules& rules,
                                           std::string& failure) override;

 private:
  std::string inputName_;
  bool inputOpened_ = false;
};

}  // namespace zelmo
