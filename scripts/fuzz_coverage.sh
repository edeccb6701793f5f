#!/usr/bin/env bash
# Line coverage of the code the fuzz targets reach: builds them with clang's source-based coverage
# into <build> (default build-fuzz-cov), replays each target's inputs once (fuzz/corpus/<name>/,
# fuzz/regressions/<name>/ and the inputs a longer run of scripts/fuzz.sh found in
# <fuzz build>/fuzz-corpus/<name>/) and prints llvm-cov's report for the game's own source files.
#
# Usage: scripts/fuzz_coverage.sh [NAME...]      (needs llvm-cov-14 and llvm-profdata-14: llvm-14)
# CASHLANE_FUZZ_COVERAGE_BUILD sets <build>; CASHLANE_FUZZ_BUILD names the fuzz build whose found
# inputs are replayed, as for scripts/fuzz.sh (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CASHLANE_FUZZ_COVERAGE_BUILD:-build-fuzz-cov}
fuzz_build=${CASHLANE_FUZZ_BUILD:-build-fuzz}
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do names+=("$(basename "$source" .cpp)"); done
fi
for tool in clang++-14 llvm-cov-14 llvm-profdata-14; do
  command -v "$tool" >/dev/null || { echo "fuzz coverage: $tool is missing (Debian packages clang-14, llvm-14)" >&2; exit 1; }
done
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
  -DCASHLANE_FUZZ=ON -DCASHLANE_TESTS=OFF -DCASHLANE_BENCH=OFF -DCASHLANE_WINDOWED=OFF >/dev/null
cmake --build "$build" --target fuzzers -j "${CASHLANE_FUZZ_JOBS:-$(nproc)}" >/dev/null

for name in "${names[@]}"; do
  bin="$build/fuzz/${name}_fuzzer"
  inputs=()
  for folder in "fuzz/corpus/$name" "fuzz/regressions/$name" "$fuzz_build/fuzz-corpus/$name"; do
    [ -d "$folder" ] && [ -n "$(ls -A "$folder")" ] && inputs+=("$folder")
  done
  rm -f "$build/$name".profraw
  LLVM_PROFILE_FILE="$build/$name.profraw" "$bin" -runs=0 "${inputs[@]}" >"$build/coverage-$name.log" 2>&1
  llvm-profdata-14 merge -sparse "$build/$name.profraw" -o "$build/$name.profdata"
  echo "== $name: $(grep -h -o 'INITED.*' "$build/coverage-$name.log" | head -1)"
  llvm-cov-14 report "$bin" -instr-profile="$build/$name.profdata" -ignore-filename-regex='^/usr/|/fuzz/' |
    awk 'NR <= 2 || ($4 != "0" && $10 != "0.00%" && $1 !~ /^-/)' | awk '$8 != "0" || NR <= 2 || /TOTAL/'
done
