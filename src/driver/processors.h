// The processors this process may use, which set the number of threads
// the conversion runs on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "batch/batch_engine.h"

namespace zelmo {

// The processors the process may run on: those of its affinity mask, or
// fewer when a CPU quota of its cgroup (or of one above it) allows fewer.
// At least 1.
int availableProcessors();
// The batch settings for the processors this process may use.
BatchSettings machineBatchSettings();

// The processors a CPU quota allows, rounded up: from a cgroup v2 cpu.max
// ("150000 100000" gives 2), or from cgroup v1's cpu.cfs_quota_us and
// cpu.cfs_period_us. 0 when there is no quota ("max", "-1") or the text is
// not one.
int quotaProcessors(std::string_view cpuMax);
int quotaProcessors(std::string_view quota, std::string_view period);

// The process's cgroups, from the text of /proc/self/cgroup: the v2 one
// ("0::PATH") and the v1 one that holds the cpu controller
// ("N:cpu,cpuacct:PATH"), each beginning with "/"; empty where there is
// none.
struct OwnCgroups {
  std::string unified;
  std::string cpu;
};
OwnCgroups ownCgroups(std::string_view procSelfCgroup);

// The text of a file, empty when it cannot be read.
using FileText = std::function<std::string(const std::string& path)>;
// The processors the tightest quota allows among the process's cgroups
// (named by the text of /proc/self/cgroup) and those above them, v2 under
// /sys/fs/cgroup and v1 under /sys/fs/cgroup/cpu; 0 when none has one.
int cgroupQuotaProcessors(std::string_view procSelfCgroup, const FileText& fileText);

}  // namespace zelmo
