#!/usr/bin/env bash
# Serves the built web site (build-web/site/) on http://127.0.0.1:8080/ until Ctrl-C.
# Options: --port N, --host ADDR (0.0.0.0 for a phone on the same network), --dir FOLDER, --quiet.
set -euo pipefail
exec python3 "$(dirname "$0")/serve_web.py" "$@"
