#!/usr/bin/env bash
# Installs what the browser build needs from Debian: emscripten, the source-package tools, the
# font subsetter, and the deb-src lines that `apt-get source` reads (added where a machine lacks them).
set -euo pipefail

packages=(emscripten dpkg-dev python3-fonttools tcl make gcc cmake ninja-build fonts-dejavu-core
  nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev python3)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  as_root=(false)
fi
apt_get() { DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@"; }

need_update=0
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# `apt-get source` needs a deb-src entry per suite; Debian 12's own entries may have none.
has_src() { grep -rqhsE "^(deb-src|Types:.*deb-src)" /etc/apt/sources.list /etc/apt/sources.list.d/; }
knows_sources() { [ -n "$(apt-cache showsrc libsdl2 2>/dev/null | sed -n '/^Package:/p')" ]; }
if has_src; then
  knows_sources || need_update=1
else
  echo "web tools: adding the deb-src entries for bookworm, bookworm-updates and bookworm-security"
  "${as_root[@]}" tee /etc/apt/sources.list.d/cashlane-deb-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  apt_get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web tools: installing ${missing[*]}"
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
