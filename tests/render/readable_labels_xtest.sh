#!/usr/bin/env bash
# The labels at the top of the view read whatever lies behind them, in a screenshot under Xvfb:
# on a level with a pale sky (loaded through the QA console), the white "Level N" label must stand
# as light letters on a dark ground (its outline and plate), not white on near-white.
# Usage: readable_labels_xtest.sh PATH_TO_CASHLANE PATH_TO_SCREENSHOT_CHECK
set -u
bin=$1
checker=$2
source "$(dirname "$0")/xtest_home.sh"

# The QA bot types 12 into the console and loads it: level 13, under a pale sand-coloured sky.
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --screenshot "$tmp/pale.png" --store "$tmp/pale.db" \
  --events "$tmp/pale.jsonl" --bot qa --frames 240 >"$tmp/pale.out" 2>"$tmp/pale.err"
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED: the screenshot run exited with $status"
  tail -n 5 "$tmp/pale.out" "$tmp/pale.err"
  exit 1
fi
if ! grep -q "stored level 12" "$tmp/pale.out"; then
  echo "FAILED: the QA console did not load level 13"
  tail -n 5 "$tmp/pale.out"
  exit 1
fi
"$checker" "$tmp/pale.png" 450 800 --contrast 0.33,0.025,0.67,0.072
