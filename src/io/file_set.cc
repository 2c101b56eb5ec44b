#include "io/file_set.h"

#include "io/file_io.h"
#include "io/output_file.h"

namespace zelmo {

std::unique_ptr<ByteSource> SystemFiles::openInput(const std::string& name, std::string& failure) {
  auto input = std::make_unique<FileSource>();
  if (name == STANDARD_STREAM_NAME) input->attachStandardInput();
  else if (!input->open(name, failure)) return nullptr;
  inputDescriptor_ = input->descriptor();
  return input;
}

std::string SystemFiles::outputFault(const std::string& name) { return sameFileFault(name, inputDescriptor_); }

bool SystemFiles::sameFile(const std::string& first, const std::string& second) {
  return namesOneFile(first, second);
}

std::unique_ptr<StagedSink> SystemFiles::createOutput(const std::string& name, const OutputRules& rules,
                                                      std::string& failure) {
  if (name == STANDARD_STREAM_NAME) return std::make_unique<StandardOutputSink>();
  auto output = std::make_unique<OutputFile>();
  if (!output->create(name, rules, failure)) return nullptr;
  return output;
}

FileFound SystemFiles::lookAt(const std::string& name, std::size_t maxBytes, std::string& start,
                              std::string& failure) {
  return lookAtFile(name, maxBytes, start, failure);
}

std::unique_ptr<NameLock> SystemFiles::lock(const std::string& name, const std::function<void()>& beforeWait,
                                            std::string& failure) {
  auto held = std::make_unique<NameLock>();
  if (!held->take(name, beforeWait, failure)) return nullptr;
  return held;
}

std::string SystemFiles::lockKey(const std::string& name) { return lockKeyOf(name); }

std::string SystemFiles::standardOutputFault() { return standardOutputIsInput(inputDescriptor_) ? std::string(IS_THE_INPUT) : std::string(); }

bool SystemFiles::isStandardOutput(const std::string& name) {
  return name == STANDARD_STREAM_NAME || reachesStandardOutput(name);
}

namespace {

// Collects the output and puts it in the file set when committed; the
// earlier bytes under the name can be kept and put back.
class MemoryOutput : public StagedSink {
 public:
  MemoryOutput(std::map<std::string, std::string>& outputs, std::string name)
      : outputs_(outputs), name_(std::move(name)) {}
  bool write(const char* data, std::size_t size) override {
    data_.append(data, size);
    return true;
  }
  bool finish() override { return true; }
  bool commit() override {
    outputs_[name_] = std::move(data_);
    data_.clear();
    return true;
  }
  void discard() override { data_.clear(); }
  bool keepEarlier() override {
    auto earlier = outputs_.find(name_);
    heldBefore_ = earlier != outputs_.end();
    if (heldBefore_) earlier_ = earlier->second;
    return true;
  }
  bool restore() override {
    if (heldBefore_) outputs_[name_] = std::move(earlier_);
    else outputs_.erase(name_);
    return true;
  }
  void settle() override { earlier_.clear(); }
  std::string errorText() const override { return {}; }

 private:
  std::map<std::string, std::string>& outputs_;
  std::string name_;
  std::string data_;
  std::string earlier_;
  bool heldBefore_ = false;
};

}  // namespace

std::unique_ptr<ByteSource> MemoryFiles::openInput(const std::string& name, std::string& failure) {
  auto file = inputs.find(name);
  if (file == inputs.end()) {
    failure = FILE_NOT_FOUND;
    return nullptr;
  }
  inputName_ = name;
  inputOpened_ = true;
  return std::make_unique<MemorySource>(file->second);
}

std::string MemoryFiles::outputFault(const std::string& name) {
  if (inputOpened_ && name == inputName_) return std::string(IS_THE_INPUT);
  return {};
}

bool MemoryFiles::sameFile(const std::string& first, const std::string& second) { return first == second; }

FileFound MemoryFiles::lookAt(const std::string& name, std::size_t maxBytes, std::string& start,
                              std::string& /*failure*/) {
  std::string_view bytes;
  if (auto input = inputs.find(name); input != inputs.end()) bytes = input->second;
  else if (auto output = outputs.find(name); output != outputs.end()) bytes = output->second;
  else return FileFound::none;
  if (bytes.empty()) return FileFound::empty;
  start = std::string(bytes.substr(0, maxBytes));
  return FileFound::withBytes;
}

std::unique_ptr<NameLock> MemoryFiles::lock(const std::string& /*name*/, const std::function<void()>& /*beforeWait*/,
                                            std::string& /*failure*/) {
  return std::make_unique<NameLock>();
}

std::unique_ptr<StagedSink> MemoryFiles::createOutput(const std::string& name, const OutputRules& /*rules*/,
                                                      std::string& /*failure*/) {
  return std::make_unique<MemoryOutput>(outputs, name);
}

}  // namespace zelmo
