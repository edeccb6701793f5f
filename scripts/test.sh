#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors) and runs every test suite, then the difficulty
# checks on a release build (scripts/difficulty-check.sh), then runs each fuzz target briefly
# (CASHLANE_FUZZ_SECONDS each, default 20; 0 skips them), then builds the game for the browser and
# runs the browser test in headless Chromium (CASHLANE_WEB_TEST=0 skips both).
set -euo pipefail
cd "$(dirname "$0")/.."

web_test=${CASHLANE_WEB_TEST:-1}
web_test_packages=()
if [ "$web_test" != 0 ]; then web_test_packages=(chromium python3-websocket python3-pil); fi
./scripts/install-deps.sh "${web_test_packages[@]}"
build=${CASHLANE_TEST_BUILD:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCASHLANE_SANITIZE=ON -DCASHLANE_WERROR=ON
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
# Every shipped level against the difficulty target, and the calibration round trip (release build).
./scripts/difficulty-check.sh

fuzz_seconds=${CASHLANE_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then ./scripts/fuzz.sh "$fuzz_seconds"; fi

if [ "$web_test" != 0 ]; then
  # The browser build's libraries are built once from Debian's sources and kept here between runs.
  export CASHLANE_WEB_CACHE=${CASHLANE_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/cashlane-web}
  ./scripts/build-web.sh
  /usr/bin/python3 tests/web/browser_test.py
  /usr/bin/python3 tests/web/phone_test.py
fi
