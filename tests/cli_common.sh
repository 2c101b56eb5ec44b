# What the tests of the zelmo binary share: a scratch folder to work in, a
# small problem file, and checks that count their failures. Sourced with
# the binary's path as $1.
set -u
zelmo=$(realpath "$1")
kind=${2:-plain}
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
failures=0

printf ' 8 8 0\r\n#2\r\nKE1\r\nKE8\r\n' > good.out
# An earlier output, as zelmo would write one: the program replaces no other.
earlier=$'Anfangproblem\nearlier'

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

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# Permissions do not bind root: as root, runs that test them go as the user
# nobody (`"${runner[@]}" "$zelmo" ...`).
runner=()
[ "$(id -u)" = 0 ] && runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
