#!/usr/bin/env python3
"""Times zelmo against the copy floor and reports its peak memory.

Usage: bench/run_bench.py BUILD_DIR [--problems N ...] [--runs R] [--work DIR]

For each size (10,000 and 1,000,000 problems by default) it generates a
collection with zelmo_generate, then runs, alternately and R times each,
  zelmo:  zelmo big.out big.pyf
  floor:  cat big.out > /dev/null; cat big.pyf > copy.pyf
(reading the same input bytes and writing the same number of output bytes),
and prints the median ratio zelmo/floor and zelmo's peak resident memory.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time


def peak_kib(pid):
    """The process's peak resident memory so far (VmHWM), or 0 once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def timed(command, shell=False, watch=False):
    """Runs a command; returns (seconds, peak resident KiB when watched).

    The peak is read from /proc while the command runs, not from wait4: the
    kernel counts the forking parent's memory into a child's ru_maxrss."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, shell=shell)
    peak = 0
    while watch and process.poll() is None:
        peak = max(peak, peak_kib(process.pid))
        time.sleep(0.001)
    status = process.wait()
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"failed: {command}")
    return seconds, peak


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--problems", type=int, nargs="+", default=[10_000, 1_000_000])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--work", default="/tmp/zelmo-bench")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    zelmo = os.path.join(build, "zelmo")
    generate = os.path.join(build, "bench", "zelmo_generate")
    os.makedirs(args.work, exist_ok=True)
    os.chdir(args.work)

    for problems in args.problems:
        name = f"p{problems}"
        with open(f"{name}.out", "wb") as out:
            subprocess.run([generate, str(problems)], stdout=out, check=True)
        floor_command = f"cat {name}.out > /dev/null; cat {name}.pyf > copy.pyf"
        timed([zelmo, f"{name}.out", f"{name}.pyf"])  # warm the page cache
        _, peak = timed([zelmo, f"{name}.out", f"{name}.pyf"], watch=True)
        ratios, peaks, zelmo_times, floor_times = [], [peak], [], []
        for _ in range(args.runs):
            seconds, _ = timed([zelmo, f"{name}.out", f"{name}.pyf"])
            floor, _ = timed(floor_command, shell=True)
            zelmo_times.append(seconds)
            floor_times.append(floor)
            ratios.append(seconds / floor)
            peaks.append(peak)
        size_in = os.path.getsize(f"{name}.out") / 1e6
        size_out = os.path.getsize(f"{name}.pyf") / 1e6
        print(f"{problems:>9} problems: {size_in:7.1f} MB in, {size_out:7.1f} MB out; "
              f"zelmo {statistics.median(zelmo_times):.3f} s, floor {statistics.median(floor_times):.3f} s, "
              f"median ratio {statistics.median(ratios):.2f}, peak memory {max(peaks) / 1024:.1f} MiB")
        for leftover in (f"{name}.pyf", "copy.pyf"):
            os.remove(leftover)


if __name__ == "__main__":
    main()
