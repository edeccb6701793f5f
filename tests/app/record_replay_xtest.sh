#!/usr/bin/env bash
# A windowed run recorded and replayed: under Xvfb, xdotool shows the QA console with F10,
# clicks its button and its level field, types 3 through the window's text input, clicks Load,
# then steers with the right arrow, pauses with Escape and continues with a tap, while the game
# records the run (wall-clock frame steps). The run must have stored level 3, and its replay,
# headless and in a window, must end with the same digest.
# Usage: record_replay_xtest.sh PATH_TO_CASHLANE
set -u
bin=$1
. "$(dirname "${BASH_SOURCE[0]}")/../support/window_drive.sh"

# The window is 450 x 800: 0.625 pixels per canvas unit, y down from the top.
drive_window "$bin" --store "$tmp/store.db" --events "$tmp/events.jsonl" --record "$tmp/run.rec" --frames 720 <<'DRIVE'
xdotool key F10; sleep 0.5
xdotool mousemove --window "$win" 40 770 click 1; sleep 0.5    # the QA button
xdotool mousemove --window "$win" 94 694 click 1; sleep 0.5    # the level field
xdotool type --delay 100 "37"; sleep 0.3
xdotool key BackSpace; sleep 0.3                               # leaves "3"
xdotool mousemove --window "$win" 237 694 click 1; sleep 1.5   # Load
xdotool mousemove --window "$win" 225 100
xdotool keydown Right; sleep 1; xdotool keyup Right
sleep 0.5
xdotool key Escape; sleep 1
# The QA console's button sits over the pause screen and would take Enter: a tap continues.
xdotool mousemove --window "$win" 225 400 click 1; sleep 0.5
wait "$game"
DRIVE

recorded=$(sed -n 's/^run digest: \([0-9a-f]*\).*/\1/p' "$tmp/out.txt")
if [ -z "$recorded" ]; then
  echo "FAILED: the windowed run printed no digest"
  cat "$tmp/out.txt"
  exit 1
fi
for kind in text backspace qa-console pause-screen press; do
  if ! grep -q "\"k\":\"$kind\"" "$tmp/run.rec"; then
    echo "FAILED: the recording has no $kind line"
    exit 1
  fi
done
if [ "$(grep -c '"k":"dt"' "$tmp/run.rec")" -lt 100 ]; then
  echo "FAILED: the recording does not carry the window's frame steps"
  exit 1
fi
if ! "$bin" save show --store "$tmp/store.db" | grep -q '"Level":{"Value":3}'; then
  echo "FAILED: the QA console did not store the typed level 3"
  "$bin" save show --store "$tmp/store.db"
  exit 1
fi
echo "ok: F10, clicks and typing in the window stored level 3; the run was recorded"

"$bin" --headless --replay "$tmp/run.rec" > "$tmp/replay.txt" 2>&1
replayed=$(sed -n 's/^replay digest: \([0-9a-f]*\).*/\1/p' "$tmp/replay.txt")
if [ "$replayed" != "$recorded" ] || ! grep -q "the same run as the recording" "$tmp/replay.txt"; then
  echo "FAILED: the headless replay differs ($replayed, recorded $recorded)"
  cat "$tmp/replay.txt"
  exit 1
fi
timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --replay "$tmp/run.rec" > "$tmp/window.txt" 2>&1
replayed=$(sed -n 's/^replay digest: \([0-9a-f]*\).*/\1/p' "$tmp/window.txt")
if [ "$replayed" != "$recorded" ]; then
  echo "FAILED: the windowed replay differs ($replayed, recorded $recorded)"
  cat "$tmp/window.txt"
  exit 1
fi
echo "ok: the replays, headless and in a window, end with the recorded digest $recorded"
