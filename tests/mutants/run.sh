#!/usr/bin/env bash
# Applies each fault of faults.txt alone to a scratch copy of the tree,
# builds it and runs the suite, and prints the faults the suite did not
# catch. Slow (a build and a test run per fault), so not part of CI: run it
# after work on a fast path. Usage: tests/mutants/run.sh [FILTER]
# (only the faults whose line holds FILTER).
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
filter=${1:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$root" && git ls-files -z | xargs -0 cp --parents -t "$scratch")
cmake -S "$scratch" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release > /dev/null || exit 1
cmake --build "$scratch/build" -j "${JOBS:-8}" > /dev/null || { echo "the unchanged tree does not build"; exit 1; }
ctest --test-dir "$scratch/build" -j "$(nproc)" --timeout 300 > /dev/null ||
  { echo "the unchanged tree fails its tests"; exit 1; }

survived=0
caught=0
while IFS= read -r line; do
  case $line in ''|'#'*) continue ;; esac
  [ -n "$filter" ] && [[ "$line" != *"$filter"* ]] && continue
  file=${line%% @@ *}
  rest=${line#* @@ }
  expression=${rest%% @@ *}
  what=${rest#* @@ }
  target="$scratch/$file"
  if [ ! -f "$target" ]; then
    echo "STALE    $what ($file: no such file)"
    continue
  fi
  cp "$target" "$target.orig"
  sed -i "$expression" "$target"
  if cmp -s "$target" "$target.orig"; then
    echo "STALE    $what ($file: the expression matches nothing)"
  elif ! cmake --build "$scratch/build" -j "${JOBS:-8}" > /dev/null 2>&1; then
    echo "NO BUILD $what ($file)"
  elif ctest --test-dir "$scratch/build" -j "$(nproc)" --timeout 300 --stop-on-failure > /dev/null 2>&1; then
    echo "SURVIVED $what ($file)"
    survived=$((survived + 1))
  else
    echo "caught   $what"
    caught=$((caught + 1))
  fi
  mv "$target.orig" "$target"
  # The restored file is older than what was built from the fault: make it
  # newer, or the fault stays in the build for every later one.
  touch "$target"
done < "$root/tests/mutants/faults.txt"
cmake --build "$scratch/build" -j "${JOBS:-8}" > /dev/null 2>&1
echo "$caught caught, $survived survived"
[ "$survived" = 0 ]
