# Sourced by the windowed test scripts: a scratch folder ($tmp, removed at exit) that holds the
# game's data folder and a private runtime folder, so a test never touches the user's own save.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$tmp/run"
