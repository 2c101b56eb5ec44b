// Temporary: placeholders until the io layer lands.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "io/file_io.h"
#include "io/name_lock.h"

namespace zelmo {
NameLock::~NameLock() {}
bool NameLock::take(const std::string&, const std::function<void()>&, std::string&) { return true; }
void NameLock::release() {}
std::string lockKeyOf(const std::string& name) { return name; }
void FileSource::attachStandardInput() { file_ = stdin; }
StandardOutputSink::StandardOutputSink() {}
bool StandardOutputSink::write(const char* data, std::size_t size) { return ::write(1, data, size) == (ssize_t)size; }
bool StandardOutputSink::finish() { return true; }
FileFound lookAtFile(const std::string& name, std::size_t maxBytes, std::string& start, std::string&) {
  struct stat info;
  if (stat(name.c_str(), &info) != 0) return FileFound::none;
  if (S_ISDIR(info.st_mode)) return FileFound::folder;
  if (!S_ISREG(info.st_mode)) return FileFound::notRegular;
  if (info.st_size == 0) return FileFound::empty;
  std::ifstream in(name, std::ios::binary);
  start.resize(maxBytes);
  in.read(start.data(), maxBytes);
  start.resize(in.gcount());
  return FileFound::withBytes;
}
}  // namespace zelmo
