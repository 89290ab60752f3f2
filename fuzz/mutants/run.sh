#!/usr/bin/env bash
# A check that the fuzz targets' checks can fail: plants each small fault of
# fuzz/mutants/*.patch, one at a time, in a scratch copy of the tree and
# fuzzes the target the patch names from an empty corpus (no seeds) with the
# target's dictionary, for a bounded time. Not part of ./test.sh.
#
#   fuzz/mutants/run.sh [-t seconds] [-j jobs] [--target name] [mutant ...]
#                          (default: 120 seconds, 4 build jobs, every mutant)
#
# Each patch begins with "Target: <target>" and a line that says what the
# fault is; --target fuzzes another target instead. The copy and its fuzz
# build are kept in build/mutants, so that a later run rebuilds only what the
# tree and the patches change. Prints for each mutant "caught after N s" and
# the finding, or "MISSED"; exits non-zero when one is missed.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

seconds=120
jobs=4
only_target=
mutants=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --target) only_target=${2#fuzz_}; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) mutants+=("$(basename "${1%.patch}")"); shift ;;
  esac
done
if [ ${#mutants[@]} -eq 0 ]; then
  for patch in fuzz/mutants/*.patch; do
    mutants+=("$(basename "$patch" .patch)")
  done
fi

. fuzz/targets.sh
tools/ensure_packages.sh --fuzz

# The tree as it stands (tracked files and new ones), copied where it differs,
# so that the build sees only what changed. The build lies inside the copy as
# build/fuzz does in the tree: the compiler cache then finds what the tree's
# own fuzz build compiled.
tree=$root/build/mutants/tree
build=$tree/build/fuzz
mkdir -p "$tree"
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  if ! cmp -s "$file" "$tree/$file"; then
    mkdir -p "$(dirname "$tree/$file")"
    cp "$file" "$tree/$file"
  fi
done
configure_fuzz_build "$tree" "$build"

export ASAN_OPTIONS=detect_leaks=1
unset LSAN_OPTIONS UBSAN_OPTIONS

missed=0
for mutant in "${mutants[@]}"; do
  patch_file=$root/fuzz/mutants/$mutant.patch
  if [ ! -f "$patch_file" ]; then
    echo "no such mutant: $mutant" >&2
    exit 2
  fi
  target=${only_target:-$(sed -n 's/^Target: *//p' "$patch_file" | head -1)}
  what=$(sed -n 2p "$patch_file")
  changed=$(sed -n 's|^+++ b/||p' "$patch_file")

  (cd "$tree" && patch -s -p1 <"$patch_file")
  # The copy of the tree stays as the tree is, whatever happens below.
  restore() {
    for file in $changed; do
      cp "$root/$file" "$tree/$file"
    done
  }
  trap restore EXIT
  built=0
  cmake --build "$build" -j "$jobs" --target "fuzz_$target" >"$root/build/mutants/$mutant.build.log" 2>&1 || built=$?
  restore   # newer than the objects of the fault: the next build compiles it again
  trap - EXIT
  if [ $built -ne 0 ]; then
    echo "$mutant: does not build (build/mutants/$mutant.build.log)" >&2
    exit 2
  fi
  work=$root/build/mutants/$mutant
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/findings"
  dict=()
  [ -n "$(dictionary "$target")" ] && dict=(-dict="fuzz/dict/$(dictionary "$target")")
  read -ra extra <<<"$(target_options "$target")"
  start=$SECONDS
  status=0
  "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=30 -artifact_prefix="$work/findings/" \
    "${dict[@]}" "${extra[@]}" "$work/corpus" >"$work/log" 2>&1 || status=$?
  took=$((SECONDS - start))
  if [ $status -ne 0 ]; then
    finding=$(grep -m1 -A1 -E '^==FINDING==|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' "$work/log" \
      | tr '\n' ' ' | cut -c1-160)
    echo "$mutant ($what): caught by fuzz_$target after $took s: $finding"
  else
    missed=1
    echo "$mutant ($what): MISSED by fuzz_$target in $seconds s"
  fi
done
exit $missed
