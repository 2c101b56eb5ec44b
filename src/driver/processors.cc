#include "driver/processors.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <thread>

#ifdef _WIN32
#ifndef NOMINMAX  // MinGW's C++ headers define it already
#define NOMINMAX
#endif
#include <windows.h>

#include <bit>
#else
#include <sched.h>
#endif

namespace zelmo {

namespace {

// A whole number that makes up the text but for a line end; -1 otherwise.
long long numberOf(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  long long number = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return -1;
  return number;
}

int roundedUp(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return 0;
  return static_cast<int>(std::min<long long>((quota + period - 1) / period, 1 << 20));
}

#ifndef _WIN32
std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

int affinityProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return static_cast<int>(std::thread::hardware_concurrency());
  return CPU_COUNT(&set);
}
#endif

// The smaller of two limits, where 0 is none.
int tighter(int limit, int other) {
  if (other <= 0) return limit;
  return limit <= 0 ? other : std::min(limit, other);
}

// The tightest quota of the cgroup at `path` ("/a/b") under `mount` and of
// those above it, up to the mount's root; 0 when none has one.
template <typename Quota>
int tightestUpFrom(const std::string& mount, std::string_view path, Quota quotaIn) {
  int tightest = 0;
  for (;;) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    tightest = tighter(tightest, quotaIn(mount + std::string(path)));
    if (path.empty()) return tightest;
    path = path.substr(0, path.rfind('/'));
  }
}

}  // namespace

int quotaProcessors(std::string_view cpuMax) {
  std::size_t blank = cpuMax.find(' ');
  if (blank == std::string_view::npos) return 0;
  return roundedUp(numberOf(cpuMax.substr(0, blank)), numberOf(cpuMax.substr(blank + 1)));
}

int quotaProcessors(std::string_view quota, std::string_view period) {
  return roundedUp(numberOf(quota), numberOf(period));
}

// A container sees its own cgroup as the mount's root, whatever path
// /proc/self/cgroup names: the walk up from that path reaches it.
int cgroupQuotaProcessors(std::string_view procSelfCgroup, const FileText& fileText) {
  OwnCgroups own = ownCgroups(procSelfCgroup);
  int tightest = 0;
  if (!own.unified.empty())
    tightest = tightestUpFrom("/sys/fs/cgroup", own.unified,
                              [&](const std::string& dir) { return quotaProcessors(fileText(dir + "/cpu.max")); });
  if (!own.cpu.empty())
    tightest = tighter(tightest, tightestUpFrom("/sys/fs/cgroup/cpu", own.cpu, [&](const std::string& dir) {
      return quotaProcessors(fileText(dir + "/cpu.cfs_quota_us"), fileText(dir + "/cpu.cfs_period_us"));
    }));
  return tightest;
}

OwnCgroups ownCgroups(std::string_view text) {
  OwnCgroups own;
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // HIERARCHY:CONTROLLERS:PATH
    std::size_t first = line.find(':');
    std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    std::string_view controllers = line.substr(first + 1, second - first - 1);
    std::string_view path = line.substr(second + 1);
    if (path.empty() || path.front() != '/') continue;
    if (line.substr(0, first) == "0" && controllers.empty()) {
      own.unified = path;
      continue;
    }
    while (!controllers.empty()) {
      std::size_t comma = std::min(controllers.find(','), controllers.size());
      if (controllers.substr(0, comma) == "cpu") own.cpu = path;
      controllers.remove_prefix(std::min(comma + 1, controllers.size()));
    }
  }
  return own;
}

#ifdef _WIN32
int availableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return 1;
  return std::popcount(static_cast<unsigned long long>(process));
}
#else
int availableProcessors() {
  int quota = cgroupQuotaProcessors(fileText("/proc/self/cgroup"), fileText);
  return std::max(tighter(affinityProcessors(), quota), 1);
}
#endif

BatchSettings machineBatchSettings() {
  BatchSettings settings;
  settings.workers = workersFor(availableProcessors());
  return settings;
}

}  // namespace zelmo
