#!/usr/bin/env bash
# The view before every run and on every window shape, in screenshots under Xvfb: before the run
# of level 2 after a win, after TRY AGAIN, and in a landscape (1200 x 675) and a tall phone
# (390 x 844) window. Each must show the runner in the middle of the view with the road ahead of
# it; the landscape window shows the portrait view in its middle with the background on both
# sides, and the tall one has its top bar at the top edge.
# Usage: window_shapes_xtest.sh PATH_TO_CASHLANE PATH_TO_SCREENSHOT_CHECK
set -u
bin=$1
checker=$2
source "$(dirname "$0")/xtest_home.sh"
failures=0

check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then
    echo "ok: $name"
  else
    echo "FAILED: $name"
    failures=$((failures + 1))
  fi
}
shot() {  # shot NAME ARGS...: a screenshot of a fresh game in $tmp/NAME.png
  local name=$1
  shift
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --screenshot "$tmp/$name.png" --store "$tmp/$name.db" \
    --events "$tmp/$name.jsonl" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err"
  check "$name screenshot exits 0" test $? -eq 0
}

# The runner's colours: the blonde figure's skin, the hobo outfit's shirt and trousers, its hair,
# and the jeans of the poor outfit it may wear after a win.
runner="#FFD6B8,#94783F,#6B5C4D,#BAA15F,#42619E"
background="#1B2A3A"  # beside a pillarboxed view

# Level 2 after a win: the play bot wins level 1 and goes through its panels; the picture is
# taken before the run of level 2 (the camera had orbited the runner at level 1's finish).
shot level2 --bot play --levels 1
check "level 1 was won first" grep -q "level 1: won" "$tmp/level2.out"
check "level 2 shows the runner and the road ahead" "$checker" "$tmp/level2.png" 450 800 --runner "$runner" \
  --box 0.3,0.35,0.7,0.65 --ahead 0.45,0.25,0.55,0.4

# TRY AGAIN: the reckless bot loses the test course and restarts it from the lose panel.
shot tryagain --test-course --bot reckless --levels 1
check "the test course was lost first" grep -q "level 1: lost" "$tmp/tryagain.out"
check "after TRY AGAIN the runner and the road ahead show" "$checker" "$tmp/tryagain.png" 450 800 \
  --runner "$runner" --box 0.3,0.35,0.7,0.65 --ahead 0.4,0.3,0.46,0.42

# A landscape window: the portrait view in the middle, the background beside it.
shot wide --window 1200x675 --frames 60
check "the landscape window pillarboxes the view" "$checker" "$tmp/wide.png" 1200 675 --runner "$runner" \
  --box 0.42,0.35,0.58,0.65 --ahead 0.48,0.2,0.52,0.4 --sides "$background,0.3"

# A tall phone: the top bar (the yellow shop button) at the top edge, no band above it.
shot tall --window 390x844 --frames 60
check "the tall window keeps the top bar at its top edge" "$checker" "$tmp/tall.png" 390 844 --runner "$runner" \
  --box 0.3,0.35,0.7,0.65 --colour "#FAC22E,0.6,0,1,0.08"

if [ "$failures" -ne 0 ]; then
  echo "--- output of the runs"
  tail -n 5 "$tmp"/*.out "$tmp"/*.err
  exit 1
fi
