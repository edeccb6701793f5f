#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test, and any packages named
# as arguments (scripts/test.sh names the browser test's). Runs as root, or through sudo when it
# is available. Installs only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core libglm-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev parallel  # the difficulty tools: the curve picture; fanning shards out
  clang-14 libclang-rt-14-dev
  xvfb xauth libgl1-mesa-dri xdotool
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and no root or sudo to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
