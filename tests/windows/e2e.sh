#!/usr/bin/env bash
# zelmo.exe end to end, as a Windows user runs it, here under Wine: the
# example collection (output and console), a name with a blank and one with
# Czech and German letters, folders written with "\" and a drive, a missing
# input and a missing output folder, the same file named in two cases, the
# exit statuses, and no temporary file left behind.
# Usage: e2e.sh PATH_TO_ZELMO_EXE EXAMPLES_FOLDER
# ZELMO_RUNNER names the program that runs it (wine by default); WINEPREFIX
# and WINEDEBUG are passed on.
set -u
exe=$(realpath "$1")
examples=$(realpath "$2")
runner=${ZELMO_RUNNER:-wine}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine takes the command line and makes file names in the locale's code:
# UTF-8, whatever the caller's locale.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
passes=0

# Wine's first start in a new prefix says so on standard error.
"$runner" "$exe" --version > /dev/null 2>&1

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}
pass() {
  echo "ok   $1"
  passes=$((passes + 1))
}

# zelmo ARGS...: runs zelmo.exe, keeping the console in out.txt, standard
# error in err.txt and the exit status in $status.
zelmo() {
  "$runner" "$exe" "$@" > out.txt 2> err.txt
  status=$?
}

# expect NAME STATUS STDERR: checks the last run's exit status and its exact
# standard error (its lines end in CR LF on Windows).
expect() {
  local problem=""
  [ "$status" = "$2" ] || problem="status $status, expected $2"
  local want=""
  [ -n "$3" ] && want=$(printf '%s\r\n' "$3")
  [ "$(cat err.txt)" = "$want" ] || problem="$problem; stderr '$(cat err.txt)', expected '$3'"
  if [ "$2" != 0 ] && grep -q "Problems converted:" out.txt; then problem="$problem; count after a failure"; fi
  if [ -n "$problem" ]; then fail "$1: $problem"; else pass "$1"; fi
}

# has NAME FILE TEXT: FILE holds the line TEXT (ended in CR LF).
has() {
  if grep -qF -- "$(printf '%s\r' "$3")" "$2"; then pass "$1"; else fail "$1: no line '$3' in $2"; fi
}

crlf() { sed 's/$/\r/' "$1"; }

cp "$examples/collection.out" .

# The example collection: the same output bytes as on Linux, the same console
# with the platform's line ends.
zelmo collection.out collection.pyf
expect "the example collection" 0 ""
cmp -s collection.pyf "$examples/collection.pyf" && pass "its output file" || fail "its output file differs"
crlf "$examples/collection.console" | cmp -s - out.txt && pass "its console, in CR LF" || fail "its console differs"

# A name with a blank, in one argument.
cp collection.out "my problems.out"
zelmo "my problems.out" "my results.pyf"
expect "names with a blank" 0 ""
has "the listing name keeps the blank" "my results.pyf" "Protokoll MY RESULTS.LST"
has "the echo of a name with a blank" out.txt "Vstupni soubor:  MY PROBLEMS.OUT"

# Czech and German letters: the files open and are made by their names; the
# echo upper-cases ASCII letters only.
cp collection.out "úlohy žluťoučký.out"
zelmo "úlohy žluťoučký.out" "Grüße.pyf"
expect "names with Czech and German letters" 0 ""
[ -f "Grüße.pyf" ] && cmp -s "Grüße.pyf" <(sed 's/^Protokoll COLLECTION.LST\r$/Protokoll GRüßE.LST\r/' collection.pyf) &&
  pass "the output under its name" || fail "the output of Grüße.pyf"
has "the echo of a Czech name" out.txt "Vstupni soubor:  úLOHY žLUťOUčKý.OUT"

# Folders written with "\" and "/", and a drive as a folder part.
mkdir sub
zelmo collection.out 'sub\my.out.pyf'
expect "a folder written with \\" 0 ""
[ -f sub/my.out.pyf ] && pass "the output in the folder" || fail "no sub/my.out.pyf"
has "the listing name keeps the folder as typed" sub/my.out.pyf 'Protokoll sub\MY.LST'
mkdir sub/deeper
zelmo collection.out 'sub/deeper\..\mixed.pyf'
expect "a folder written with both slashes" 0 ""
[ -f sub/mixed.pyf ] && pass "the output in the folder named both ways" || fail "no sub/mixed.pyf"
zelmo collection.out 'Z:drive.pyf'
expect "a drive with no folder" 0 ""
has "the listing name keeps the drive" drive.pyf 'Protokoll Z:DRIVE.LST'

# Faults and exit statuses, as on Linux.
zelmo none.out o.pyf
expect "a missing input" 1 "zelmo: none.out: File not found"
zelmo collection.out 'no\o.pyf'
expect "a missing output folder" 1 'zelmo: no\o.pyf: Path not found'
printf ' 8 8 0\r\n#2\r\n' > cut.out
zelmo cut.out cut.pyf
expect "an input that ends inside a record" 1 "zelmo: cut.out: Input past end of file"
grep -q "^Bemerkung #2" cut.pyf && pass "the lines before the cut are kept" || fail "the cut output"
zelmo
expect "no arguments" 0 ""
zelmo collection.out
expect "one name only" 2 ""

# The console's own files are no output, whatever the case of their names.
zelmo collection.out OUT.TXT
expect "the output is standard output" 1 "zelmo: OUT.TXT: is standard output"
zelmo collection.out err.txt
expect "the output is standard error" 1 "zelmo: err.txt: is standard error"

# The same file named in two cases is one file: refused, and kept.
cp collection.out same.out
zelmo same.out SAME.OUT
expect "the input named in another case" 1 "zelmo: SAME.OUT: is the input file"
cmp -s same.out collection.out && pass "the input is kept" || fail "the input was changed"
zelmo --report RESULT.PYF collection.out result.pyf
expect "a report named as the output in another case" 1 "zelmo: RESULT.PYF: is the output file"
printf 'Anfangproblem\r\nearlier\r\n' > kept.pyf
zelmo collection.out KEPT.PYF
expect "an output named in another case" 0 ""
cmp -s kept.pyf <(sed 's/^Protokoll COLLECTION.LST\r$/Protokoll KEPT.LST\r/' collection.pyf) &&
  pass "the earlier file replaced under its own name" || fail "kept.pyf was not replaced"
[ ! -e KEPT.PYF ] && pass "no second file" || fail "a second file KEPT.PYF"

# The report beside the output.
zelmo --report report.html collection.out reported.pyf
expect "the report" 0 ""
grep -q "<html" report.html && pass "the report page" || fail "no report page"

# The slips of a command line, as on Linux: a third name, a problem file
# as the output, a POPEYE file as the input; no file is touched.
cp collection.out second.out
cp collection.out third.out
zelmo collection.out second.out third.out
expect "a third name" 2 "zelmo: 'third.out': a third name? zelmo converts one INPUT into one OUTPUT; see --each"
zelmo collection.out second.out
expect "a problem file as the output" 1 "zelmo: second.out: not a POPEYE file; not replaced (use --force to replace it)"
zelmo collection.pyf second.out
expect "a POPEYE file as the input" 1 "zelmo: collection.pyf: is a POPEYE input file, not a MORDEX problem file"
cmp -s second.out collection.out && pass "the problem file is kept" || fail "second.out was changed"
zelmo collection.out second.out --force
expect "--force after the names" 0 ""
zelmo collection.out x.pyf --verbose
expect "an unknown option" 2 "zelmo: unknown option '--verbose'; see 'zelmo --help'"
[ ! -e x.pyf ] && pass "nothing made for an unknown option" || fail "x.pyf was made"

# --each, quiet, and standard input and output, with the bytes of a run on files.
mkdir each && cp collection.out each/a.out && cp collection.out each/b.out
zelmo --each --report 'each\a.out' 'each\none.out' each/b.out
# The other files' counts stand beside the missing one's fault.
[ "$status" = 1 ] && [ "$(cat err.txt)" = "$(printf '%s\r\n' 'zelmo: each\none.out: File not found')" ] &&
  pass "--each with a missing file" || fail "--each with a missing file: status $status, '$(cat err.txt)'"
[ "$(grep -c 'Problems converted:' out.txt)" = 2 ] && pass "--each: a count for each file" || fail "--each: the counts"
cmp -s each/a.pyf <(sed 's/^Protokoll COLLECTION.LST\r$/Protokoll each\\A.LST\r/' collection.pyf) &&
  [ -s each/a.html ] && [ -s each/b.pyf ] && pass "--each: the files" || fail "--each: the files"
zelmo -q collection.out quiet.pyf
expect "-q" 0 ""
[ ! -s out.txt ] && cmp -s quiet.pyf <(sed 's/^Protokoll COLLECTION.LST\r$/Protokoll QUIET.LST\r/' collection.pyf) &&
  pass "-q prints nothing, writes the same" || fail "-q"
zelmo collection.out -
[ "$status" = 0 ] && pass "- as the output" || fail "- as the output: status $status"
cmp -s out.txt collection.pyf && pass "standard output holds the output's bytes" || fail "- as the output: other bytes"
grep -q "Problems converted:" err.txt && pass "the console on standard error" || fail "no console on standard error"
"$runner" "$exe" - fromstdin.pyf < collection.out > out.txt 2> err.txt
status=$?
expect "- as the input" 0 ""
cmp -s fromstdin.pyf <(sed 's/^Protokoll COLLECTION.LST\r$/Protokoll FROMSTDIN.LST\r/' collection.pyf) &&
  pass "standard input read as bytes" || fail "- as the input: other bytes"

# Ctrl-C (Wine passes SIGINT on as one) removes the temporary files and
# ends with status 130, as on Linux. The output is a pipe nobody reads, so
# the run waits with its report's temporary file made.
yes $' 8 8 0\r\n#2\r\nKE1\r\nKE8\r' | head -n 100000 > many.out
mkfifo stuck.pyf
exec 8<> stuck.pyf
"$runner" "$exe" --report stuck.html many.out stuck.pyf > /dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ -n "$(find . -name '.stuck.html.zelmo-*')" ] && break
  sleep 0.2
done
[ -n "$(find . -name '.stuck.html.zelmo-*')" ] && pass "the report's temporary file while the run waits" ||
  fail "no temporary report file"
kill -INT "$pid"
wait "$pid"
status=$?
exec 8<&-
[ "$status" = 130 ] && pass "Ctrl-C ends with status 130" || fail "Ctrl-C: status $status"
rm stuck.pyf

# No temporary file is left behind, in any folder.
leftovers=$(find . -name '*.zelmo-*')
[ -z "$leftovers" ] && pass "no temporary file left" || fail "temporary files left: $leftovers"

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
