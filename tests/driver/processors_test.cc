#include "driver/processors.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "batch/batch_engine.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace zelmo {
namespace {

TEST(Processors, QuotasRoundUpAndNoneIsZero) {
  struct Case { std::string_view cpuMax; int processors; };
  const Case cases[] = {
      {"max 100000\n", 0},      {"100000 100000\n", 1}, {"150000 100000\n", 2},
      {"50000 100000\n", 1},    {"400000 100000", 4},   {"1 100000\n", 1},
      {"-1 100000\n", 0},       {"0 100000\n", 0},      {"100000 0\n", 0},
      {"", 0},                  {"100000\n", 0},        {"1x0000 100000\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(quotaProcessors(c.cpuMax), c.processors) << c.cpuMax;
  // cgroup v1: the quota and the period stand in files of their own.
  EXPECT_EQ(quotaProcessors("-1\n", "100000\n"), 0);
  EXPECT_EQ(quotaProcessors("250000\n", "100000\n"), 3);
  EXPECT_EQ(quotaProcessors("200000\n", "100000\n"), 2);
  EXPECT_EQ(quotaProcessors("", ""), 0);
}

TEST(Processors, OwnCgroupsAreFoundInTheCgroupList) {
  OwnCgroups unified = ownCgroups("0::/user.slice/user-1000.slice/session-2.scope\n");
  EXPECT_EQ(unified.unified, "/user.slice/user-1000.slice/session-2.scope");
  EXPECT_EQ(unified.cpu, "");

  OwnCgroups hybrid = ownCgroups(
      "9:name=systemd:/\n8:pids:/\n4:memory:/job/7\n2:cpuacct:/\n1:cpu:/docker/ab12\n0::/\n");
  EXPECT_EQ(hybrid.unified, "/");
  EXPECT_EQ(hybrid.cpu, "/docker/ab12");

  // The controllers may be listed together, in either order; cpuacct and
  // cpuset are not cpu.
  EXPECT_EQ(ownCgroups("3:cpuacct,cpu:/a\n").cpu, "/a");
  EXPECT_EQ(ownCgroups("3:cpu,cpuacct:/b").cpu, "/b");
  EXPECT_EQ(ownCgroups("3:cpuset:/c\n2:cpuacct:/d\n").cpu, "");
  // A v1 hierarchy numbered 0 is no v2 one.
  EXPECT_EQ(ownCgroups("0:cpu:/e\n").unified, "");
  EXPECT_EQ(ownCgroups("").unified, "");
  EXPECT_EQ(ownCgroups("garbage\n0::relative\n").unified, "");
}

// Quotas read from made-up cgroup files: the tightest of the process's
// cgroup and those above it counts, in v2 and in v1.
TEST(Processors, TheTightestQuotaUpTheCgroupsCounts) {
  std::map<std::string, std::string> files;
  FileText fileText = [&](const std::string& path) {
    auto found = files.find(path);
    return found == files.end() ? std::string() : found->second;
  };
  const std::string unified = "0::/a/b\n";
  EXPECT_EQ(cgroupQuotaProcessors(unified, fileText), 0);
  files["/sys/fs/cgroup/a/b/cpu.max"] = "max 100000\n";
  EXPECT_EQ(cgroupQuotaProcessors(unified, fileText), 0);
  files["/sys/fs/cgroup/a/cpu.max"] = "300000 100000\n";
  EXPECT_EQ(cgroupQuotaProcessors(unified, fileText), 3);
  files["/sys/fs/cgroup/a/b/cpu.max"] = "500000 100000\n";
  EXPECT_EQ(cgroupQuotaProcessors(unified, fileText), 3);
  files["/sys/fs/cgroup/a/b/cpu.max"] = "110000 100000\n";
  EXPECT_EQ(cgroupQuotaProcessors(unified, fileText), 2);
  // A container's own cgroup is the mount's root, whatever the path says.
  files.clear();
  files["/sys/fs/cgroup/cpu.max"] = "100000 100000\n";
  EXPECT_EQ(cgroupQuotaProcessors("0::/\n", fileText), 1);
  EXPECT_EQ(cgroupQuotaProcessors("0::/docker/ab12\n", fileText), 1);

  files.clear();
  const std::string hybrid = "1:cpu,cpuacct:/docker/ab12\n0::/\n";
  files["/sys/fs/cgroup/cpu/cpu.cfs_quota_us"] = "-1\n";
  files["/sys/fs/cgroup/cpu/cpu.cfs_period_us"] = "100000\n";
  EXPECT_EQ(cgroupQuotaProcessors(hybrid, fileText), 0);
  files["/sys/fs/cgroup/cpu/docker/ab12/cpu.cfs_quota_us"] = "150000\n";
  files["/sys/fs/cgroup/cpu/docker/ab12/cpu.cfs_period_us"] = "100000\n";
  EXPECT_EQ(cgroupQuotaProcessors(hybrid, fileText), 2);
  // Both kinds at once: the tighter one.
  files["/sys/fs/cgroup/cpu.max"] = "100000 100000\n";
  EXPECT_EQ(cgroupQuotaProcessors(hybrid, fileText), 1);
}

// The caller's thread converts too, so a worker for each processor but one.
TEST(Processors, AWorkerForEachProcessorButOne) {
  EXPECT_EQ(workersFor(0), 0);
  EXPECT_EQ(workersFor(1), 0);
  EXPECT_EQ(workersFor(2), 1);
  EXPECT_EQ(workersFor(4), 3);
  EXPECT_EQ(workersFor(12), 11);
  EXPECT_EQ(workersFor(13), 12);
  EXPECT_EQ(workersFor(64), 12);
}

#ifdef __linux__
// The affinity mask of the test's own thread, narrowed to one and then two
// of its processors, and given back afterwards.
TEST(Processors, TheAffinityMaskBoundsTheProcessors) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int allowed = CPU_COUNT(&all);
  EXPECT_GE(availableProcessors(), 1);
  EXPECT_LE(availableProcessors(), allowed);
  cpu_set_t few;
  CPU_ZERO(&few);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
    if (!CPU_ISSET(cpu, &all)) continue;
    CPU_SET(cpu, &few);
    ++taken;
    ASSERT_EQ(sched_setaffinity(0, sizeof few, &few), 0);
    EXPECT_LE(availableProcessors(), taken);
    EXPECT_GE(availableProcessors(), 1);
    EXPECT_EQ(machineBatchSettings().workers, availableProcessors() - 1);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}
#endif

}  // namespace
}  // namespace zelmo
