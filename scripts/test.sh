#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors) and runs every test suite, then the difficulty
# checks on a release build (scripts/difficulty-check.sh), then runs each fuzz target briefly
# (CASHLANE_FUZZ_SECONDS each, default 20; 0 skips them).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
build=${CASHLANE_TEST_BUILD:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCASHLANE_SANITIZE=ON -DCASHLANE_WERROR=ON
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
# Every shipped level against the difficulty target, and the calibration round trip (release build).
./scripts/difficulty-check.sh

fuzz_seconds=${CASHLANE_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then ./scripts/fuzz.sh "$fuzz_seconds"; fi
