#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the game. Any
# arguments are passed on to the game (see README.md for the options).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCASHLANE_TESTS=OFF -DCASHLANE_BENCH=OFF
cmake --build build-release --target cashlane
exec ./build-release/app/cashlane "$@"
