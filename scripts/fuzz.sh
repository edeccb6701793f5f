#!/usr/bin/env bash
# Builds the fuzz targets in fuzz/ with clang-14 (libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) and runs each one for SECONDS (default 20): first every input that once failed
# (fuzz/regressions/<name>/), then fuzzing from the seed corpus (fuzz/corpus/<name>/).
# New inputs found go to <build>/fuzz-corpus/<name>/, kept between runs; a failing input is written
# to <build>/fuzz-artifacts/<name>/. Exits non-zero when any target fails.
#
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]      e.g. scripts/fuzz.sh 600 store_file
# CASHLANE_FUZZ_BUILD sets the build folder (default build-fuzz), CASHLANE_FUZZ_JOBS the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
build=${CASHLANE_FUZZ_BUILD:-build-fuzz}
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do names+=("$(basename "$source" .cpp)"); done
fi

for tool in clang-14 clang++-14; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCASHLANE_FUZZ=ON -DCASHLANE_TESTS=OFF -DCASHLANE_BENCH=OFF -DCASHLANE_WINDOWED=OFF >/dev/null
cmake --build "$build" --target fuzzers -j "${CASHLANE_FUZZ_JOBS:-$(nproc)}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
failed=()
for name in "${names[@]}"; do
  bin="$build/fuzz/${name}_fuzzer"
  [ -x "$bin" ] || { echo "fuzz: no target $name (fuzz/$name.cpp and a cashlane_fuzzer line in fuzz/CMakeLists.txt)" >&2; exit 1; }
  work="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-artifacts/$name"
  log="$build/fuzz-$name.log"
  mkdir -p "$work" "$artifacts" "fuzz/corpus/$name"
  regressions=()
  if [ -d "fuzz/regressions/$name" ]; then
    while IFS= read -r -d '' f; do regressions+=("$f"); done < <(find "fuzz/regressions/$name" -type f -print0)
  fi
  if [ ${#regressions[@]} -gt 0 ] && ! "$bin" "${regressions[@]}" >"$log" 2>&1; then
    tail -30 "$log"
    echo "fuzz $name: an input in fuzz/regressions/$name fails again (log $log)"
    failed+=("$name")
    continue
  fi
  if "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -E '^#[0-9]+' "$log" | tail -1 | sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\) corp: \([0-9]*\).*/\1 edges, \2 features, corpus of \3/p')
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, ${cov:-no coverage figures}, ${#regressions[@]} regression inputs, no failures"
  else
    tail -40 "$log"
    echo "fuzz $name: FAILED; the input is in $artifacts/ (log $log)."
    echo "  Once fixed, keep it: cp $artifacts/<file> fuzz/regressions/$name/"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failures in ${failed[*]}"
  exit 1
fi
