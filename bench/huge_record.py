#!/usr/bin/env python3
"""Times zelmo on one record of many fairy pieces under a huge problem text.

Usage: bench/huge_record.py ZELMO [--pieces N | --most-pieces] [--neutral]
                            [--text-bytes B] [--runs R] [--work DIR]
                            [--compare OTHER_ZELMO]

The record (written to DIR/huge.out) is an 8 by 8 problem whose white line
holds the king and N fairy pieces "X", spread over the 63 other squares of
the board (the only squares that reach the translation). Its text, about B
bytes, is
  prose without squares (half the bytes), "KAMEL", then " XA1" repeated
  (the other half), then " XA2 XA3 ... XH8",
so that for every piece off a1 the square stands near the text's end and the
walk back from it to the name crosses the whole run of "XA1". Every group
shares its square with N / 63 others, so the console has a report for each
other group on the square: quadratic in N by design (79 MB for 10,000).

--most-pieces takes the most pieces the piece line holds within the 1 MiB
line limit (349,524). --neutral puts the N pieces on the black line instead,
with the neutral pieces' parameter "U" and one white "X" on each of the 62
squares that are not the kings': every black piece is then the same as the
white one on its square, a neutral piece written once, so the output stays
small however many pieces there are, while the record is as long. zelmo converts
it R times; the script prints each time and the median. With --compare it
also converts the record with OTHER_ZELMO and checks that the output file and
the console are the same bytes.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

SQUARES = [column + row for column in "ABCDEFGH" for row in "12345678" if column + row != "E1"]


MAX_LINE_BYTES = 1 << 20
MOST_PIECES = (MAX_LINE_BYTES - 3) // 3


def record(pieces, text_bytes, neutral):
    prose = "LOREM IPSUM DOLOR SIT AMET "
    text = prose * (text_bytes // 2 // len(prose)) + "KAMEL" + " XA1" * (text_bytes // 2 // 4)
    text += " " + " ".join("X" + square for square in SQUARES)
    if neutral:
        squares = [square for square in SQUARES if square != "E8"]
        white = "KE1" + "".join("X" + square for square in squares)
        black = "KE8" + "".join("X" + squares[i % len(squares)] for i in range(pieces))
        stipulation = "#2/U"
    else:
        white = "KE1" + "".join("X" + SQUARES[i % len(SQUARES)] for i in range(pieces))
        black = "KE8"
        stipulation = "#2"
    lines = ["Huge record", " 8 8 0", stipulation + "'Author,Source," + text + ",", white, black]
    return ("\r\n".join(lines) + "\r\n\x1a").encode("latin-1")


def convert(zelmo, work):
    """Converts DIR/huge.out into DIR/huge.pyf; returns (seconds, console, output file)."""
    output = os.path.join(work, "huge.pyf")
    start = time.perf_counter()
    done = subprocess.run([zelmo, os.path.join(work, "huge.out"), output], stdout=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"failed: {zelmo}")
    with open(output, "rb") as converted:
        return seconds, done.stdout, converted.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zelmo")
    parser.add_argument("--pieces", type=int, default=10_000)
    parser.add_argument("--most-pieces", action="store_true")
    parser.add_argument("--neutral", action="store_true")
    parser.add_argument("--text-bytes", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--work", default="/tmp/zelmo-huge-record")
    parser.add_argument("--compare")
    args = parser.parse_args()
    if args.most_pieces:
        args.pieces = MOST_PIECES
    os.makedirs(args.work, exist_ok=True)
    with open(os.path.join(args.work, "huge.out"), "wb") as out:
        out.write(record(args.pieces, args.text_bytes, args.neutral))

    times = []
    for _ in range(args.runs):
        seconds, console, output = convert(args.zelmo, args.work)
        times.append(seconds)
        print(f"zelmo: {seconds:.2f} s", flush=True)
    print(f"median of {args.runs}: {statistics.median(times):.2f} s "
          f"({args.pieces} pieces, {args.text_bytes} text bytes)")
    if args.compare:
        seconds, other_console, other_output = convert(args.compare, args.work)
        print(f"{args.compare}: {seconds:.2f} s")
        same = output == other_output and console == other_console
        print("outputs: the same" if same else "outputs: DIFFERENT")
        if not same:
            sys.exit(1)


if __name__ == "__main__":
    main()
