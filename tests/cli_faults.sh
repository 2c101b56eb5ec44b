#!/usr/bin/env bash
# Faults of the run, through the zelmo binary: each gives its message on
# standard error and its exit status, and no closing count after a failure.
# Usage: cli_faults.sh PATH_TO_ZELMO
set -u
zelmo=$(realpath "$1")
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
failures=0

printf ' 8 8 0\r\n#2\r\nKE1\r\nKE8\r\n' > good.out

# expect NAME STATUS STDERR [ARGS...]: runs zelmo ARGS and checks the status,
# the exact standard error and that no count follows a failure.
expect() {
  local name=$1 status=$2 errors=$3
  shift 3
  "$@" > out.txt 2> err.txt
  local got=$?
  local problem=""
  [ "$got" = "$status" ] || problem="status $got, expected $status"
  [ "$(cat err.txt)" = "$errors" ] || problem="$problem; stderr '$(cat err.txt)', expected '$errors'"
  if [ "$status" != 0 ] && grep -q "Problems converted:" out.txt; then problem="$problem; count after a failure"; fi
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

mkdir folder
expect "input is a folder" 1 "zelmo: folder: Is a directory" "$zelmo" folder o.pyf
expect "input missing" 1 "zelmo: none.out: File not found" "$zelmo" none.out o.pyf
expect "output folder missing" 1 "zelmo: no/o.pyf: Path not found" "$zelmo" good.out no/o.pyf
expect "output is /dev/full" 1 "zelmo: /dev/full: No space left on device" "$zelmo" good.out /dev/full
printf ' 8 8 0\r\n#2\r\n' > cut.out
expect "input ends inside a record" 1 "zelmo: cut.out: Input past end of file" "$zelmo" cut.out cut.pyf
grep -q "^Bemerkung #2" cut.pyf || { echo "FAIL the lines before the cut are not kept"; failures=$((failures + 1)); }

: > empty.out
expect "input of 0 bytes" 0 "" "$zelmo" empty.out empty.pyf
[ "$(cat empty.pyf)" = $'EndeProblem\r' ] || { echo "FAIL empty input output"; failures=$((failures + 1)); }

head -c 50000000 /dev/zero | tr '\0' 'a' > long.out
expect "one line of 50 MB" 0 "" "$zelmo" long.out long.pyf
# 781,250 remark lines between the three opening lines and "EndeProblem"
[ "$(wc -l < long.pyf)" = 781254 ] || { echo "FAIL the long line gives $(wc -l < long.pyf) lines"; failures=$((failures + 1)); }

expect "no arguments" 0 "" "$zelmo"
expect "one name only" 2 "" "$zelmo" good.out

# Permissions do not bind root: as root, these run as the user nobody.
runner=()
[ "$(id -u)" = 0 ] && runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
if [ "$(id -u)" != 0 ] || command -v setpriv > /dev/null; then
  cp good.out locked.out && chmod 000 locked.out
  mkdir readonly && chmod 555 readonly
  expect "input unreadable" 1 "zelmo: locked.out: Permission denied" "${runner[@]}" "$zelmo" locked.out o2.pyf
  expect "output in a read-only folder" 1 "zelmo: readonly/o.pyf: Permission denied" \
    "${runner[@]}" "$zelmo" good.out readonly/o.pyf
fi

echo "$failures failures"
[ "$failures" = 0 ]
