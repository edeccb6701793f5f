#!/usr/bin/env bash
# The difficulty checks of the test command, on a release build of the program (the sanitizer
# build plays a population too slowly):
#   1. every shipped level against the target band with a small population (`--strict`);
#   2. the calibration round trip: the analytics events of a known population, and the skill
#      fitted to them, which must lie within the stated tolerance of the known one.
# Figures and times go to the output; CASHLANE_DIFFICULTY_PLAYERS sets the population of check 1.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CASHLANE_RELEASE_BUILD:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target cashlane
bin=$build/app/cashlane
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

players=${CASHLANE_DIFFICULTY_PLAYERS:-60}
started=$(date +%s)
echo "difficulty-check: every shipped level, $players players, --strict"
"$bin" levels difficulty --players "$players" --seed 1 --strict --out "$work/curve"
echo "difficulty-check: the curve took $(( $(date +%s) - started )) s"

# The known population: the shipped one with this skill mean and spread. Its 400 players' events
# on the first twelve levels (in the game's order: 9 before 10 and 99 before 100), then the fit
# from the events alone, which predicts the other levels. The tolerance is about three times what
# round trips of 400 players are off by (docs/difficulty.md gives the measurements).
known_mean=0.3 known_spread=0.15 tolerance_mean=0.06 tolerance_spread=0.06
started=$(date +%s)
levels=$(ls content/levels/*.json | sort -V)
played=$(head -12 <<<"$levels") predicted=$(head -16 <<<"$levels")
"$bin" levels difficulty --players 400 --seed 11 --skill "$known_mean,$known_spread" \
  --write-events "$work/events.jsonl" $played >/dev/null
"$bin" levels difficulty $predicted --players 40 --seed 12 --response-attempts 48 --calibrate "$work/events.jsonl" \
  --out "$work/fit" |
  grep -E '^(events|Level_|calibration:)'
fitted() { grep -o "\"$1\": [0-9.e-]*" "$work/fit/players-fitted.json" | head -1 | awk '{print $2}'; }
mean=$(fitted mean) spread=$(fitted spread)
echo "difficulty-check: the calibration took $(( $(date +%s) - started )) s"
awk -v m="$mean" -v s="$spread" -v km="$known_mean" -v ks="$known_spread" -v tm="$tolerance_mean" -v ts="$tolerance_spread" '
  function abs(x) { return x < 0 ? -x : x }
  BEGIN {
    printf "difficulty-check: fitted skill mean %.3f, spread %.3f; known %.3f, %.3f (tolerance %.2f, %.2f)\n", m, s, km, ks, tm, ts
    exit !(abs(m - km) <= tm && abs(s - ks) <= ts)
  }' || { echo "difficulty-check: FAILED: the fitted skill is not within the tolerance of the known one"; exit 1; }
echo "difficulty-check: passed"
