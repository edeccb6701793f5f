#!/usr/bin/env bash
# Keys in the real window: under Xvfb, xdotool presses keys through the X test extension while
# the game runs. The right arrow starts the run and steers right, A steers back left; Escape
# brings up the pause screen, where the runner stands still and the game idles (a frame only when
# a key comes), and Enter presses its button, after which the runner runs on.
# Usage: key_steering_xtest.sh PATH_TO_CASHLANE
set -u
bin=$1
. "$(dirname "${BASH_SOURCE[0]}")/../support/window_drive.sh"

drive_window "$bin" --store "$tmp/store.db" --events "$tmp/events.jsonl" --bot watch <<'DRIVE'
xdotool keydown Right; sleep 1.5; xdotool keyup Right
sleep 0.5
xdotool keydown a; sleep 2.5; xdotool keyup a
sleep 0.5
xdotool key Escape; sleep 2
xdotool key Return; sleep 1.5
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
exit 0
DRIVE
grep "bot watch" "$tmp/out.txt" | tail -8

# The runner's x over time: it must run (z grows), go right of centre, then left of where it was.
awk '/bot watch:/ { for (i = 1; i <= NF; ++i) { if ($i == "x") x = $(i + 1); if ($i == "z") z = $(i + 1) }
       print x, z }' "$tmp/out.txt" > "$tmp/track.txt"
if ! awk 'NR == 1 { z0 = $2 } { if ($1 > maxx) maxx = $1; if (maxx > 0.5 && $1 < maxx - 0.5) back = 1; zl = $2 }
          END { exit !(maxx > 0.5 && back && zl > z0 + 5) }' "$tmp/track.txt"; then
  echo "FAILED: the runner did not follow the keys"
  cat "$tmp/out.txt"
  exit 1
fi
echo "ok: the right arrow started the run and steered right, A steered back left"

# Escape: the pause screen, and no game time passes under it; Enter: it goes and the run goes on.
if ! awk '/pause screen shown/ { shown = NR } /pause screen gone/ { gone = NR }
          /runner at/ { if (shown && !gone) during++; if (gone) { after++; z = $NF; if (!z0) z0 = z } }
          END { exit !(shown && gone > shown && during <= 1 && after >= 2 && z > z0) }' "$tmp/out.txt"; then
  echo "FAILED: Escape and Enter did not pause and continue the game"
  cat "$tmp/out.txt"
  exit 1
fi
echo "ok: Escape showed the pause screen with the game standing still, Enter continued"

# Two seconds on the pause screen: the keys (Escape, Enter) run a frame each, no more.
frames=$(awk '/pause screen gone after/ { print $(NF - 1) }' "$tmp/out.txt")
if [ -z "$frames" ] || [ "$frames" -gt 12 ]; then
  echo "FAILED: ${frames:-no count of} frames ran under the pause screen (it should idle)"
  exit 1
fi
echo "ok: the pause screen idled ($frames frames in two seconds)"
