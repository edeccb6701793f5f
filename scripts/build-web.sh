#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL2) into build-web/ and assembles the site in
# build-web/site/: installs what is missing from Debian (emscripten, the source-package tools),
# builds the C libraries from Debian's source packages once (cached; see scripts/web/build-deps.sh
# and CASHLANE_WEB_CACHE), packs the levels and a font subset, compiles the game with emcc and
# prints the site's files with their sizes. docs/web.md has the details.
# Usage: scripts/build-web.sh        (then scripts/serve-web.sh serves the site)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
jobs=${CASHLANE_WEB_JOBS:-8}
started=$SECONDS

./scripts/web/install-tools.sh
# emcc is not a compiler the launcher of /work/dev-env.sh (ccache) is set up for.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
# emcc's JavaScript optimiser needs Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs

prefix=$(CASHLANE_WEB_JOBS=$jobs ./scripts/web/build-deps.sh "$out" | tail -1)
echo "build-web: libraries in $prefix"

# The files the program reads, packed into cashlane.data: the levels, and the two fonts cut down
# to the characters a player meets (Latin, punctuation, currency signs, arrows). Written only when
# they change, so that an unchanged build links nothing again.
data=$out/data
staging=$out/data.new
rm -rf "$staging"
mkdir -p "$staging/content/levels" "$staging/fonts"
cp content/levels/*.json "$staging/content/levels/"
font_chars="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+25B6,U+2605,U+2713"
for font in DejaVuSans DejaVuSans-Bold; do
  /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$font.ttf" --unicodes="$font_chars" \
    --layout-features='*' --output-file="$staging/fonts/$font.ttf" 2>/dev/null
done
if [ -d "$data" ] && diff -r "$data" "$staging" >/dev/null; then
  rm -rf "$staging"
else
  rm -rf "$data"; mv "$staging" "$data"
fi

game=$out/game
emcmake cmake -S . -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCASHLANE_WEB_DEPS="$prefix" -DCASHLANE_WEB_DATA="$data" -DCASHLANE_TESTS=OFF -DCASHLANE_BENCH=OFF >"$out/configure.log" 2>&1 || {
  tail -30 "$out/configure.log"; echo "build-web: configuring the game failed (log: $out/configure.log)"; exit 1; }
if ! cmake --build "$game" --target cashlane -j "$jobs" >"$out/build.log" 2>&1; then
  grep -E "error|FAILED" "$out/build.log" | head -40
  echo "build-web: building the game failed (log: $out/build.log)"; exit 1
fi

# Files that scripts make at build time (icons and the like) go into the site beside web/'s:
# every executable scripts/web/site-*.sh is run with the folder to write them into.
generated=$out/generated
rm -rf "$generated"; mkdir -p "$generated"
for maker in scripts/web/site-*.sh; do
  [ -x "$maker" ] || continue
  "$maker" "$generated"
done

/usr/bin/python3 scripts/web/assemble_site.py "$out/site" "$root/web:$generated" \
  "$game/app/cashlane.js" "$game/app/cashlane.wasm" "$game/app/cashlane.data"
/usr/bin/python3 scripts/site_sizes.py "$out/site"
echo "build-web: done in $((SECONDS - started)) s; scripts/serve-web.sh serves $out/site"
