#!/usr/bin/env python3
"""Times zelmo against the copy floor and reports its peak memory.

Usage: bench/run_bench.py BUILD_DIR [--problems N ...] [--runs R] [--work DIR]
                          [--collection realistic|generated] [--processors P ...]
                          [--no-callgrind]

For each size (10,000 and 1,000,000 problems by default) it writes a
collection, realistic (zelmo_generate_realistic: mostly orthodox problems,
the default) or generated (zelmo_generate: fairy pieces, conditions and
damaged records throughout), then runs, alternately and R times each,
  zelmo:  zelmo big.out big.pyf
  floor:  cat big.out > /dev/null; cat big.pyf > copy.pyf
(reading the same input bytes and writing the same number of output bytes),
and prints the median ratio zelmo/floor and zelmo's peak resident memory.
Each processor count P (a number, or "all") runs both under
`taskset -c` on the first P processors the script may use; the default is
all of them.

Then, when valgrind is installed, it converts a 10,000-problem file once
under callgrind on one processor (so with no threads) and prints the
instructions a problem takes: the run's count less that of a run on an
empty file (the program's start), divided by the problems.
"""
import argparse
import os
import re
import shutil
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


def bench_arguments():
    """The arguments both benchmark scripts take: the build, the sizes, the
    number of runs and the folder they work in."""
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--problems", type=int, nargs="+", default=[10_000, 1_000_000])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--work", default="/tmp/zelmo-bench")
    parser.add_argument("--collection", choices=["realistic", "generated"], default="realistic",
                        help="the collection's generator: shaped like a real collection, or the stress mix")
    return parser


def enter_work(args):
    """Goes to the work folder; returns the paths of zelmo and the generator."""
    build = os.path.abspath(args.build)
    os.makedirs(args.work, exist_ok=True)
    os.chdir(args.work)
    generator = "zelmo_generate_realistic" if args.collection == "realistic" else "zelmo_generate"
    return os.path.join(build, "zelmo"), os.path.join(build, "bench", generator)


def generate_collection(generate, problems, path):
    with open(path, "wb") as out:
        subprocess.run([generate, str(problems)], stdout=out, check=True)


def processor_list(allowed, count):
    """The first `count` processors of those allowed ("all": every one), for taskset -c."""
    chosen = allowed if count == "all" else allowed[:int(count)]
    if count != "all" and len(chosen) < int(count):
        sys.exit(f"only {len(allowed)} processors may be used, not {count}")
    return ",".join(str(cpu) for cpu in chosen)


def instructions(processor, command):
    """The instructions callgrind counts for a command on one processor (its own output dropped)."""
    result = subprocess.run(["taskset", "-c", processor, "valgrind", "--tool=callgrind",
                             "--callgrind-out-file=/dev/null"] + command,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"failed under callgrind: {' '.join(command)}\n{result.stderr}")
    found = re.search(r"Collected : (\d+)", result.stderr)
    if found is None:
        sys.exit("callgrind gave no count")
    return int(found.group(1))


def per_problem_instructions(zelmo, generate, one_processor):
    problems = 10_000
    generate_collection(generate, problems, "cg.out")
    open("cg-empty.out", "wb").close()
    start = instructions(one_processor, [zelmo, "cg-empty.out", "cg-empty.pyf"])
    total = instructions(one_processor, [zelmo, "cg.out", "cg.pyf"])
    for leftover in ("cg.out", "cg.pyf", "cg-empty.out", "cg-empty.pyf"):
        os.remove(leftover)
    print(f"callgrind, {problems} problems of the collection on one processor: {(total - start) / problems:,.0f} instructions "
          f"a problem ({total:,} in all, {start:,} of them the program's start)")


def main():
    parser = bench_arguments()
    parser.add_argument("--processors", nargs="+", default=["all"],
                        help='processor counts to run on (taskset), or "all"')
    parser.add_argument("--no-callgrind", action="store_true", help="skip the instruction count")
    args = parser.parse_args()
    zelmo, generate = enter_work(args)
    allowed = sorted(os.sched_getaffinity(0))

    for problems in args.problems:
        name = f"p{problems}"
        generate_collection(generate, problems, f"{name}.out")
        for count in args.processors:
            pinned = ["taskset", "-c", processor_list(allowed, count)]
            run = pinned + [zelmo, f"{name}.out", f"{name}.pyf"]
            floor_command = f"{' '.join(pinned)} sh -c 'cat {name}.out > /dev/null; cat {name}.pyf > copy.pyf'"
            timed(run)  # warm the page cache
            _, peak = timed(run, watch=True)
            ratios, peaks, zelmo_times, floor_times = [], [peak], [], []
            for _ in range(args.runs):
                seconds, _ = timed(run)
                floor, _ = timed(floor_command, shell=True)
                zelmo_times.append(seconds)
                floor_times.append(floor)
                ratios.append(seconds / floor)
            size_in = os.path.getsize(f"{name}.out") / 1e6
            size_out = os.path.getsize(f"{name}.pyf") / 1e6
            shown = f"{len(allowed)} (all)" if count == "all" else count
            print(f"{problems:>9} problems, {shown} processors: {size_in:7.1f} MB in, {size_out:7.1f} MB out; "
                  f"zelmo {statistics.median(zelmo_times):.3f} s, floor {statistics.median(floor_times):.3f} s, "
                  f"median ratio {statistics.median(ratios):.2f}, peak memory {max(peaks) / 1024:.1f} MiB",
                  flush=True)
            for leftover in (f"{name}.pyf", "copy.pyf"):
                os.remove(leftover)
        os.remove(f"{name}.out")

    if args.no_callgrind:
        return
    if shutil.which("valgrind") is None:
        print("valgrind not installed (apt-get install valgrind): no instruction count")
        return
    per_problem_instructions(zelmo, generate, str(allowed[0]))


if __name__ == "__main__":
    main()
