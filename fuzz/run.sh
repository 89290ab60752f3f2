#!/usr/bin/env bash
# A fuzzing session: builds the fuzz programs (clang with libFuzzer, ASan and
# UBSan) in build/fuzz and runs every target, one after another, for the
# given number of seconds each.
#
#   fuzz/run.sh [-t seconds] [target ...]    (default: 60 seconds, every target)
#   fuzz/run.sh --list                       the targets
#
# A crash, a sanitizer report (leaks of the program's objects included), a
# broken expectation of a target and an input that takes longer than a second
# are findings: each is listed with the input that caused it, and the script
# exits non-zero. The corpus each target has grown is kept in
# build/fuzz/corpus/<target> and used again by the next session; the test
# fixtures are the seeds. To replay one input: build/fuzz/bin/<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=60
targets=()
list=false
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds=$2; shift 2 ;;
    --list) list=true; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) targets+=("${1#fuzz_}"); shift ;;
  esac
done

all_targets=()
for src in fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  [ "$name" = fuzz_support ] || all_targets+=("${name#fuzz_}")
done
if $list; then printf '%s\n' "${all_targets[@]}"; exit 0; fi
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

# Each target's seeds, dictionary and options.
. fuzz/targets.sh

tools/ensure_packages.sh --fuzz

build=$root/build/fuzz
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs; every core by default.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
configure_fuzz_build . "$build"
cmake --build "$build" -j "$jobs" --target fuzzers >/dev/null

# The programs carry their leak suppressions and sanitizer options.
export ASAN_OPTIONS=detect_leaks=1
unset LSAN_OPTIONS UBSAN_OPTIONS

found=0
for t in "${targets[@]}"; do
  bin=$build/bin/fuzz_$t
  if [ ! -x "$bin" ]; then
    echo "no such target: $t (fuzz/run.sh --list)" >&2
    exit 2
  fi
  seeds=$build/seeds/$t corpus=$build/corpus/$t findings=$build/findings/$t log=$build/logs/$t.log
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$findings" "$(dirname "$log")"
  read -ra patterns <<<"$(seed_patterns "$t")"
  for pattern in "${patterns[@]}"; do
    find tests/fixtures fuzz/seeds -type f -name "$pattern" -exec cp -t "$seeds" {} + 2>/dev/null || true
  done
  dict=()
  [ -n "$(dictionary "$t")" ] && dict=(-dict="fuzz/dict/$(dictionary "$t")")
  read -ra extra <<<"$(target_options "$t")"

  # A timeout is replayed before it counts: on a machine busy with other
  # work one input can stall in the kernel. One that runs in time three
  # times over is noted, and fuzzing goes on for the rest of the time.
  start=$SECONDS status=0 runs=0 stalls=0
  : >"$log"
  while :; do
    left=$((seconds - (SECONDS - start)))
    [ $left -ge 1 ] || break
    status=0
    # The final statistics are printed however the run ends, so that the
    # runs before a timeout count too.
    "$bin" -max_total_time="$left" -timeout=1 -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "${extra[@]}" \
      "$corpus" "$seeds" >"$log.part" 2>&1 || status=$?
    cat "$log.part" >>"$log"
    done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log.part" | tail -1 | awk '{print $2}' || true)
    [ -z "$done_runs" ] || runs=$((runs + done_runs))
    artifact=$(grep -o 'Test unit written to .*' "$log.part" | tail -1 | sed 's/Test unit written to //' || true)
    rm -f "$log.part"
    if [ $status -ne 0 ] && [ -n "$artifact" ] && [[ $(basename "$artifact") == timeout-* ]] \
      && "$bin" -timeout=1 -runs=3 "$artifact" >/dev/null 2>&1; then
      stalls=$((stalls + 1))
      echo "(timeout of $artifact did not come again in three runs: not counted)" >>"$log"
      rm -f "$artifact"
      status=0   # also when no time is left to go on
      continue
    fi
    break
  done
  note=""
  [ $stalls -eq 0 ] || note=", $stalls timeout(s) that did not come again"
  if [ $status -eq 0 ]; then
    echo "fuzz_$t: $runs runs in $((SECONDS - start)) s, corpus $(ls "$corpus" | wc -l) inputs, no finding$note"
  else
    found=1
    echo "fuzz_$t: FINDING (exit $status), log $log"
    { grep -E '^==FINDING==|^SUMMARY|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|Test unit written to' "$log" \
        || tail -5 "$log"; } | sed 's/^/    /' | head -8
  fi
done
exit $found
