#!/usr/bin/env bash
# Windowed smoke test: the game under Xvfb writes screenshots that look like the game (size,
# colours, the road in the lower half, the runner near the centre), without GL errors; a missing
# font, a failed GL context and a missing display each give one clear line instead of a crash.
# Usage: screenshot_smoke.sh PATH_TO_CASHLANE PATH_TO_SCREENSHOT_CHECK
set -u
bin=$1
checker=$2
source "$(dirname "$0")/xtest_home.sh"
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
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
no_gl_errors() { ! grep -q "GL error" "$1"; }
error_lines() { grep -c "^\[error\]" "$1"; }

# The runner's colours: the blonde figure's skin, the hobo outfit's shirt and trousers, its hair.
runner="#FFD6B8,#94783F,#6B5C4D,#BAA15F"
box="0.3,0.15,0.7,0.75"

# Before the first drag.
"${xvfb[@]}" "$bin" --screenshot "$tmp/idle.png" --frames 60 --store "$tmp/idle.db" --events "$tmp/idle.jsonl" \
  >"$tmp/idle.out" 2>"$tmp/idle.err"
check "idle screenshot exits 0" test $? -eq 0
check "idle run has no GL errors" no_gl_errors "$tmp/idle.err"
check "idle screenshot looks like the game" "$checker" "$tmp/idle.png" 450 800 --runner "$runner" --box "$box"

# While steering: the bot starts the run with a drag and steers left and right.
"${xvfb[@]}" "$bin" --screenshot "$tmp/steer.png" --frames 50 --bot steer --store "$tmp/steer.db" \
  --events "$tmp/steer.jsonl" >"$tmp/steer.out" 2>"$tmp/steer.err"
check "steering screenshot exits 0" test $? -eq 0
check "steering run has no GL errors" no_gl_errors "$tmp/steer.err"
check "steering screenshot looks like the game" "$checker" "$tmp/steer.png" 450 800 --runner "$runner" --box "$box"

# A rewarded ad: its overlay covers the game (no road shows), with the yellow "Ad" badge and
# progress bar and the ad's blue picture; the ad bot takes the offer after about 2.5 s.
"${xvfb[@]}" "$bin" --screenshot "$tmp/ad.png" --frames 400 --bot ad-watch --store "$tmp/ad.db" \
  --events "$tmp/ad.jsonl" >"$tmp/ad.out" 2>"$tmp/ad.err"
check "ad screenshot exits 0" test $? -eq 0
check "ad run has no GL errors" no_gl_errors "$tmp/ad.err"
check "the ad overlay covers the game" "$checker" "$tmp/ad.png" 450 800 --road no --runner "#FACC29,#2E85EB" \
  --box "0,0,1,1"

# A missing font: one error line naming it, and the game still runs and draws.
CASHLANE_FONT_DIR="$tmp/no-fonts" "${xvfb[@]}" "$bin" --screenshot "$tmp/nofont.png" --frames 5 \
  --store "$tmp/nofont.db" --events "$tmp/nofont.jsonl" >"$tmp/nofont.out" 2>"$tmp/nofont.err"
check "missing font still exits 0" test $? -eq 0
check "missing font gives one error line" test "$(error_lines "$tmp/nofont.err")" -eq 1
check "the error line names the font" grep -q "no-fonts/DejaVuSans.ttf" "$tmp/nofont.err"
check "missing font still writes the screenshot" test -s "$tmp/nofont.png"

# No GL context (SDL's dummy video driver has no OpenGL): one line, a failure status.
SDL_VIDEODRIVER=dummy "$bin" --screenshot "$tmp/nogl.png" --frames 5 --store "$tmp/nogl.db" \
  --events "$tmp/nogl.jsonl" >"$tmp/nogl.out" 2>"$tmp/nogl.err"
code=$?
check "failed GL context exits 1" test "$code" -eq 1
check "failed GL context gives one line" test "$(wc -l <"$tmp/nogl.err")" -eq 1
check "the line says what failed" grep -q "cashlane: the window cannot be created" "$tmp/nogl.err"

# No display at all: the windowed game says so in one line and runs the headless demo.
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --frames 30 --store "$tmp/nodisplay.db" --events "$tmp/nodisplay.jsonl" \
  >"$tmp/nodisplay.out" 2>"$tmp/nodisplay.err"
check "no display exits 0" test $? -eq 0
check "no display is said in one line" test "$(grep -c "no display" "$tmp/nodisplay.err")" -eq 1
check "the headless demo ran" grep -q "headless run" "$tmp/nodisplay.out"

if [ "$failures" -ne 0 ]; then
  echo "--- stderr of the runs"
  tail -n 5 "$tmp"/*.err
  exit 1
fi
