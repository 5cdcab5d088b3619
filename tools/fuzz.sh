#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz:
#   tools/fuzz.sh TARGET|all SECONDS
# TARGET is gam, sgf, patterns or gtp; "all" runs the four side by side.
# The clang build with the fuzzer and the sanitizers is made (or brought up
# to date) in FUZZ_BUILD_DIR (default build-fuzz at the top of the tree).
# Each target starts from its seed files (tests/fuzz/corpus/TARGET) and keeps
# what it finds in FUZZ_BUILD_DIR/fuzz-corpus/TARGET, so that later runs go on
# from there. An input that crashes or breaks a check is written to
# FUZZ_BUILD_DIR/fuzz-artifacts/TARGET/; copy it to tests/fuzz/regressions/
# TARGET/ once fixed. FUZZ_JOBS (default 1) runs that many processes per
# target (libFuzzer's fork mode). Exits 1 when any target found something
# or did not run to its end.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$here/build-fuzz}
jobs=${FUZZ_JOBS:-1}
all_targets=(gam sgf patterns gtp)

usage() {
  echo "usage: tools/fuzz.sh gam|sgf|patterns|gtp|all SECONDS" >&2
  exit 2
}
[ $# -eq 2 ] || usage
case "$2" in '' | *[!0-9]*) usage ;; esac
seconds=$2
if [ "$1" = all ]; then
  targets=("${all_targets[@]}")
else
  case " ${all_targets[*]} " in *" $1 "*) targets=("$1") ;; *) usage ;; esac
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DPEBBLIX_FUZZ=ON -DPEBBLIX_BENCHMARKS=OFF
fi
cmake --build "$build" -j"$(nproc)" --target fuzz_targets

# Per target: the longest input and the dictionary of its words.
max_len() {
  case "$1" in
    gam) echo 4096 ;;
    sgf) echo 16384 ;;
    patterns) echo 24576 ;;
    gtp) echo 4096 ;;
  esac
}

run_target() {
  local t=$1
  local corpus="$build/fuzz-corpus/$t"
  local artifacts="$build/fuzz-artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  local options=(-max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=120
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts/")
  local dict="$here/tests/fuzz/$t.dict"
  [ -f "$dict" ] && options+=(-dict="$dict")
  if [ "$jobs" -gt 1 ]; then options+=(-fork="$jobs" -ignore_crashes=1); fi
  local rc=0
  "$build/bin/fuzz_$t" "${options[@]}" "$corpus" "$here/tests/fuzz/corpus/$t" \
    >"$build/fuzz-$t.log" 2>&1 || rc=$?
  echo "$rc" >"$marker.$t"
  tail -n 12 "$build/fuzz-$t.log" | grep -E '^(stat::|#|Done)' | tail -n 4 | sed "s/^/$t: /" || true
}

marker=$(mktemp "$build/fuzz-start.XXXXXX")
trap 'rm -f "$marker" "$marker".*' EXIT
for t in "${targets[@]}"; do
  echo "fuzzing $t for $seconds s (log: $build/fuzz-$t.log)"
  run_target "$t" &
done
wait

found=0
for t in "${targets[@]}"; do
  while IFS= read -r f; do
    echo "$t: found $f"
    found=1
  done < <(find "$build/fuzz-artifacts/$t" -type f -newer "$marker")
  rc=$(cat "$marker.$t" 2>/dev/null || echo missing)
  if [ "$rc" != 0 ]; then
    echo "$t: fuzz_$t ended with status $rc (see $build/fuzz-$t.log)"
    found=1
  fi
done
exit "$found"
