#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: a window where there is a display,
# headless (printing what it does and writing a screenshot) where there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/default/app/mergeshoot "$@"
