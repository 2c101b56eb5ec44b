#!/usr/bin/env python3
"""Times the conversion with --report against the same conversion without.

Usage: bench/report_bench.py BUILD_DIR [--problems N ...] [--runs R] [--work DIR]

For each size (10,000 and 1,000,000 problems by default) it generates a
collection with zelmo_generate and runs, alternately and R times each,
  plain:   zelmo big.out big.pyf
  report:  zelmo --report big.html big.out big.pyf
and prints the median ratio report/plain, the report's size per problem and
the peak resident memory of both. Each run starts after a sync, with the
report of the run before removed: a report is some 1.7 GB for a million
problems, and runs one after the other would otherwise be timed while the
kernel writes back the pages of the ones before.
"""
import argparse
import os
import statistics
import subprocess

from run_bench import timed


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
        plain = [zelmo, f"{name}.out", f"{name}.pyf"]
        report = [zelmo, "--report", f"{name}.html", f"{name}.out", f"{name}.pyf"]
        timed(report)  # warm the page cache
        _, plain_peak = timed(plain, watch=True)
        _, report_peak = timed(report, watch=True)
        ratios, plain_times, report_times = [], [], []
        def settled():
            if os.path.exists(f"{name}.html"):
                os.remove(f"{name}.html")
            os.sync()

        for _ in range(args.runs):
            settled()
            plain_seconds, _ = timed(plain)
            settled()
            report_seconds, _ = timed(report)
            plain_times.append(plain_seconds)
            report_times.append(report_seconds)
            ratios.append(report_seconds / plain_seconds)
        per_problem = os.path.getsize(f"{name}.html") / problems
        print(f"{problems:>9} problems: plain {statistics.median(plain_times):.3f} s, "
              f"with report {statistics.median(report_times):.3f} s, median ratio {statistics.median(ratios):.2f}; "
              f"report {per_problem / 1000:.2f} KB a problem; "
              f"peak memory {plain_peak / 1024:.1f} MiB plain, {report_peak / 1024:.1f} MiB with report")
        for leftover in (f"{name}.pyf", f"{name}.html"):
            os.remove(leftover)


if __name__ == "__main__":
    main()
