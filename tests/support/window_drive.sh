# Sourced by the tests that drive the real window with xdotool under Xvfb. Fails the test when
# xdotool is missing; sets $tmp (removed on exit) and gives the game private data and runtime
# folders. drive_window CMD... runs CMD under Xvfb, its output in $tmp/out.txt, while the shell
# lines read from stdin drive it: they run once the window ($win) has focus and settled, with
# the game's process in $game, and end when they see fit (waiting for the game or killing it).
if ! command -v xdotool >/dev/null; then
  echo "FAILED: xdotool is missing (scripts/install-deps.sh installs it)"
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$tmp/run"

drive_window() {
  {
    cat <<'DRIVE'
set -u
"$@" > "$OUT" 2>&1 &
game=$!
win=$(xdotool search --sync --name '^Cashlane$' | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null || true
sleep 2
DRIVE
    cat
  } > "$tmp/drive.sh"
  OUT="$tmp/out.txt" timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$tmp/drive.sh" "$@"
}
