#include "io/posix_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace zelmo {

namespace {

// As many links in a row as the system itself follows.
constexpr int MAX_LINKS = 40;

std::string baseOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// FNV-1a: the same for a name in every run, so that runs agree on a lock's name.
std::uint64_t hashOf(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

}  // namespace

std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool followLinks(const std::string& path, std::string& target, int& error) {
  target = path;
  for (int hops = 0;; ++hops) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0) {
      if (errno != ELOOP) return true;  // nothing there yet: the name is the target
      error = ELOOP;
      return false;
    }
    if (!S_ISLNK(info.st_mode)) return true;
    if (hops == MAX_LINKS) {
      error = ELOOP;
      return false;
    }
    char buffer[PATH_MAX + 1];
    ssize_t length = readlink(target.c_str(), buffer, sizeof buffer);
    if (length <= 0 || length > PATH_MAX) {
      error = length < 0 ? errno : length == 0 ? ENOENT : ENAMETOOLONG;
      return false;
    }
    std::string link(buffer, static_cast<std::size_t>(length));
    if (link.front() == '/') {
      target = link;
    } else {
      std::string folder = folderOf(target);
      target = (folder == "/" ? folder : folder + "/") + link;
    }
  }
}

std::string nameBeside(const std::string& path, std::string_view mark) {
  std::string base = baseOf(path);
  std::string name = "." + base + std::string(mark);
  if (name.size() > NAME_MAX) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(hashOf(base)));
    name = ".zelmo-" + std::string(hash) + std::string(mark);
  }
  std::string folder = folderOf(path);
  return path.find('/') == std::string::npos ? name : (folder == "/" ? folder : folder + "/") + name;
}

}  // namespace zelmo
