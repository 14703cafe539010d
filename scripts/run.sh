#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds and starts Orbeck Designer.
# Extra arguments (a project file) are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec ./build/Orbeck_Designer "$@"
