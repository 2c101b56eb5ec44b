#include "io/file_set.h"

#include "io/file_io.h"
#include "io/output_file.h"

namespace zelmo {

std::unique_ptr<ByteSource> SystemFiles::openInput(const std::string& name, std::string& failure) {
  auto input = std::make_unique<FileSource>();
  if (!input->open(name, failure)) return nullptr;
  inputDescriptor_ = input->descriptor();
  return input;
}

std::string SystemFiles::outputFault(const std::string& name) { return sameFileFault(name, inputDescriptor_); }

bool SystemFiles::sameFile(const std::string& first, const std::string& second) {
  return namesOneFile(first, second);
}

std::unique_ptr<StagedSink> SystemFiles::createOutput(const std::string& name, const OutputRules& rules,
                                                      std::string& failure) {
  auto output = std::make_unique<OutputFile>();
  if (!output->create(name, rules, failure)) return nullptr;
  return output;
}

namespace {

// Collects the output and puts it in the file set when committed.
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
  std::string errorText() const override { return {}; }

 private:
  std::map<std::string, std::string>& outputs_;
  std::string name_;
  std::string data_;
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

std::unique_ptr<StagedSink> MemoryFiles::createOutput(const std::string& name, const OutputRules& /*rules*/,
                                                      std::string& /*failure*/) {
  return std::make_unique<MemoryOutput>(outputs, name);
}

}  // namespace zelmo
