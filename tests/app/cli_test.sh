#!/usr/bin/env bash
# Process-level checks of the `cashlane` program: exit codes, error lines, untouched files.
# Usage: cli_test.sh PATH_TO_CASHLANE
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data"
failures=0
passed=0

check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name"
    failures=$((failures + 1))
  fi
}

# A bad option value: one line on stderr, exit code 2.
"$bin" --headless --frames abc >"$tmp/out" 2>"$tmp/err"
code=$?
check "bad --frames exits 2" test "$code" -eq 2
check "bad --frames gives one line" test "$(wc -l <"$tmp/err")" -eq 1
check "bad --frames names the option" grep -q -- "--frames" "$tmp/err"

"$bin" --headless --no-such-option >/dev/null 2>&1
check "unknown option exits 2" test $? -eq 2

# A headless run with the default store in the user's data folder.
"$bin" --headless --frames 30 >"$tmp/out" 2>"$tmp/err"
code=$?
check "headless run exits 0" test "$code" -eq 0
check "headless run prints a summary" grep -q "30 frames" "$tmp/out"
check "default store in XDG_DATA_HOME" test -f "$tmp/data/cashlane/store.db"

# A store path that is not a store file: error naming the path, non-zero exit, bytes unchanged.
printf 'my notes, not a database\n' >"$tmp/notes.txt"
before=$(sha256sum <"$tmp/notes.txt")
"$bin" --headless --frames 1 --store "$tmp/notes.txt" >/dev/null 2>"$tmp/err"
code=$?
check "foreign store file exits non-zero" test "$code" -ne 0
check "foreign store file error names the path" grep -q "$tmp/notes.txt" "$tmp/err"
check "foreign store file left untouched" test "$(sha256sum <"$tmp/notes.txt")" = "$before"
check "no side files next to a foreign file" test ! -e "$tmp/notes.txt-wal" -a ! -e "$tmp/notes.txt-shm"

# A store path that cannot be opened (a directory).
mkdir -p "$tmp/adir"
"$bin" --headless --frames 1 --store "$tmp/adir" >/dev/null 2>"$tmp/err"
code=$?
check "directory store exits non-zero" test "$code" -ne 0
check "directory store error names the path" grep -q "$tmp/adir" "$tmp/err"

# A second copy on the same store is refused at once while the first runs.
"$bin" --headless --frames 1000000000 --store "$tmp/shared.db" >/dev/null 2>&1 &
first=$!
for _ in $(seq 50); do [ -s "$tmp/shared.db" ] && break; sleep 0.1; done
sleep 0.3
# Refused, not left waiting for the lock: a hang would end in timeout's code 124.
timeout 60 "$bin" --headless --frames 1 --store "$tmp/shared.db" >/dev/null 2>"$tmp/err"
code=$?
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
check "second copy is refused" test "$code" -ne 0
check "second copy is told why" grep -q "in use" "$tmp/err"
check "second copy does not wait for the lock" test "$code" -ne 124

# An unknown bot: exit 2 before any file is made.
"$bin" --headless --frames 1 --bot nosuch --store "$tmp/bot.db" --events "$tmp/bot.jsonl" >/dev/null 2>"$tmp/err"
check "unknown bot exits 2" test $? -eq 2
check "unknown bot names the known ones" grep -q "steer" "$tmp/err"
check "unknown bot touches no file" test ! -e "$tmp/bot.db" -a ! -e "$tmp/bot.jsonl"

# A bad log path.
"$bin" --headless --frames 1 --log "$tmp/no/such/dir/log.txt" >/dev/null 2>"$tmp/err"
check "unwritable log exits 2" test $? -eq 2

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
