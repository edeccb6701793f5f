#!/usr/bin/env bash
# Builds the browser build's C libraries with emcc from Debian's source packages (SDL2, SDL2_ttf,
# SDL2_mixer, freetype, SQLite) plus stb's image reader and writer from libstb-dev's headers, into
# one prefix keyed by the source versions, the flags and this script. A prefix that exists is kept;
# where CASHLANE_WEB_CACHE names a folder, a prefix found there is reused and a new one saved there.
# Usage: build-deps.sh BUILD_DIR     (prints the prefix's path as its last line)
set -euo pipefail

build_dir=$(realpath -m "$1")
deps_dir=$build_dir/deps
jobs=${CASHLANE_WEB_JOBS:-8}
lib_flags=(-O2 -DNDEBUG)
# The game's build uses emcc directly; a compiler launcher from the environment does not know it.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
export NODE_PATH=/usr/share/nodejs

sources=(libsdl2 libsdl2-ttf libsdl2-mixer freetype sqlite3)
mkdir -p "$deps_dir/src"
# The .dsc names carry each package's exact version: they and the flags name the prefix.
uris=$(cd "$deps_dir/src" && apt-get source --print-uris "${sources[@]}" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'" | xargs -n1 basename | sort)
[ "$(echo "$uris" | wc -l)" -eq ${#sources[@]} ] || { echo "web deps: apt-get source does not know all of ${sources[*]}" >&2; exit 1; }
stb_version=$(dpkg-query -W -f='${Version}' libstb-dev)
key=$( (echo "$uris"; echo "stb $stb_version"; echo "${lib_flags[*]}"; emcc --version | head -1; cat "$0") | sha256sum | cut -c1-16)
prefix=$deps_dir/prefix-$key

if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi
cache=${CASHLANE_WEB_CACHE:-}
if [ -n "$cache" ] && [ -f "$cache/prefix-$key/.complete" ]; then
  echo "web deps: reusing the libraries in $cache/prefix-$key" >&2
  rm -rf "$prefix"; cp -a "$cache/prefix-$key" "$prefix"
  echo "$prefix"; exit 0
fi

started=$SECONDS
work=$deps_dir/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
echo "web deps: fetching the Debian sources of ${sources[*]}" >&2
(cd "$work" && apt-get source "${sources[@]}" >/dev/null 2>"$work/apt-source.log") || {
  cat "$work/apt-source.log" >&2; exit 1; }
src_of() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }
sdl=$(src_of libsdl2); ttf=$(src_of libsdl2-ttf); mixer=$(src_of libsdl2-mixer)
freetype=$(src_of freetype); sqlite=$(src_of sqlite3)

# compile_all OUT_LIB FLAGS... -- FILES...: each file to an object in parallel, then one archive.
compile_all() {
  local lib=$1; shift
  local flags=()
  while [ "$1" != -- ]; do flags+=("$1"); shift; done; shift
  local objdir=$work/obj-$(basename "$lib" .a)
  mkdir -p "$objdir"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'f=$0; o="$1/$(printf %s "$f" | tr / _).o"; shift; exec emcc "$@" -c "$f" -o "$o"' {} "$objdir" "${flags[@]}"
  emar rcs "$lib" "$objdir"/*.o
}

# SDL2: its source files for the emscripten back ends, with its own emscripten config header
# (no configure run, which costs minutes of test compiles).
echo "web deps: SDL2 ($(basename "$sdl"))" >&2
sdl_dirs=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
  filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual libm
  loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
  render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer
  timer/unix video video/emscripten video/dummy video/yuv2rgb)
sdl_files=()
for d in "${sdl_dirs[@]}"; do sdl_files+=("$sdl/src/$d"/*.c); done
sdl_files+=("$sdl/src/hidapi/SDL_hidapi.c")
compile_all "$prefix/lib/libSDL2.a" "${lib_flags[@]}" -I"$sdl/include" -I"$sdl/src" -- "${sdl_files[@]}"
mkdir -p "$prefix/include/SDL2"
cp "$sdl"/include/*.h "$prefix/include/SDL2/"
cp "$sdl/include/SDL_config_emscripten.h" "$prefix/include/SDL2/SDL_config.h"

# freetype: the TrueType driver and what it needs; no zlib, bzip2, PNG, Brotli or HarfBuzz.
echo "web deps: freetype ($(basename "$freetype"))" >&2
mkdir -p "$work/ftconfig/freetype/config"
cat > "$work/ftconfig/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
sed -e 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* no zlib */|' \
    -e 's|^#define FT_CONFIG_OPTION_USE_LZW|/* no lzw */|' \
    "$freetype/include/freetype/config/ftoption.h" > "$work/ftconfig/freetype/config/ftoption.h"
ft=$freetype/src
compile_all "$prefix/lib/libfreetype.a" "${lib_flags[@]}" -DFT2_BUILD_LIBRARY -I"$work/ftconfig" -I"$freetype/include" -- \
  "$ft/base/ftsystem.c" "$ft/base/ftinit.c" "$ft/base/ftdebug.c" "$ft/base/ftbase.c" "$ft/base/ftbbox.c" \
  "$ft/base/ftglyph.c" "$ft/base/ftbitmap.c" "$ft/base/ftstroke.c" "$ft/base/ftsynth.c" "$ft/base/ftmm.c" \
  "$ft/truetype/truetype.c" "$ft/sfnt/sfnt.c" "$ft/smooth/smooth.c" "$ft/autofit/autofit.c" "$ft/psnames/psnames.c"
cp -r "$freetype/include/." "$prefix/include/"
cp "$work/ftconfig/freetype/config/"*.h "$prefix/include/freetype/config/"

echo "web deps: SDL2_ttf ($(basename "$ttf"))" >&2
compile_all "$prefix/lib/libSDL2_ttf.a" "${lib_flags[@]}" -DTTF_USE_HARFBUZZ=0 -I"$prefix/include/SDL2" -I"$prefix/include" -- "$ttf/SDL_ttf.c"
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

echo "web deps: SDL2_mixer ($(basename "$mixer")), WAVE only" >&2
compile_all "$prefix/lib/libSDL2_mixer.a" "${lib_flags[@]}" -DMUSIC_WAV -I"$prefix/include/SDL2" -I"$mixer/include" \
  -I"$mixer/src" -I"$mixer/src/codecs" -- \
  "$mixer"/src/*.c "$mixer/src/codecs/music_wav.c" "$mixer/src/codecs/mp3utils.c" "$mixer/src/codecs/load_aiff.c" "$mixer/src/codecs/load_voc.c"
cp "$mixer/include/SDL_mixer.h" "$prefix/include/SDL2/"

# SQLite: the Debian source has no amalgamation; its own makefile writes one with the host's gcc.
echo "web deps: SQLite ($(basename "$sqlite"))" >&2
mkdir -p "$work/sqlite-host"
(cd "$work/sqlite-host" && "$sqlite/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) || {
  tail -20 "$work/sqlite-host/"*.log >&2; exit 1; }
compile_all "$prefix/lib/libsqlite3.a" "${lib_flags[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -- "$work/sqlite-host/sqlite3.c"
cp "$work/sqlite-host/sqlite3.h" "$prefix/include/"

# stb: Debian ships it as headers plus a prebuilt library for the host; the web build compiles the
# image reader and writer from the same headers.
echo "web deps: stb image reader and writer (libstb-dev $stb_version)" >&2
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n' > "$work/stb_image.c"
printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' > "$work/stb_image_write.c"
compile_all "$prefix/lib/libstb.a" "${lib_flags[@]}" -I/usr/include/stb -- "$work/stb_image.c" "$work/stb_image_write.c"
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$prefix/include/stb/"

(echo "$uris"; echo "stb $stb_version"; echo "flags: ${lib_flags[*]}") > "$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "web deps: built in $((SECONDS - started)) s" >&2
if [ -n "$cache" ]; then
  mkdir -p "$cache"; rm -rf "$cache/prefix-$key.tmp"
  cp -a "$prefix" "$cache/prefix-$key.tmp" && rm -rf "$cache/prefix-$key" && mv "$cache/prefix-$key.tmp" "$cache/prefix-$key"
  echo "web deps: saved to $cache/prefix-$key" >&2
fi
echo "$prefix"
