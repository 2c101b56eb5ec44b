#!/usr/bin/env python3
"""Times the conversion with --report against the same conversion without.

Usage: bench/report_bench.py BUILD_DIR [--problems N ...] [--runs R] [--work DIR]

For each size (10,000 and 1,000,000 problems by default) it generates a
collection (realistic by default; see run_bench.py --collection) and runs, alternately and R times each,
  plain:   zelmo big.out big.pyf
  report:  zelmo --report big.html big.out big.pyf
and prints the median ratio report/plain, the report's size per problem and
the peak resident memory of both. Each run starts after a sync, with the
report of the run before removed: a report is some 1.7 GB for a million
problems, and runs one after the other would otherwise be timed while the
kernel writes back the pages of the ones before.
"""
import os
import statistics

from run_bench import bench_arguments, enter_work, generate_collection, timed


def main():
    args = bench_arguments().parse_args()
    zelmo, generate = enter_work(args)

    for problems in args.problems:
        name = f"p{problems}"
        generate_collection(generate, problems, f"{name}.out")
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
