#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds and starts Orbeck Designer.
# Extra arguments (a project file) are passed to the program; a relative path
# names a file in the folder this script was called from.
set -euo pipefail
args=()
for a in "$@"; do
  if [[ -n "$a" && "$a" != /* && "$a" != -* ]]; then
    a="$PWD/$a"
  fi
  args+=("$a")
done
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec ./build/Orbeck_Designer ${args[@]+"${args[@]}"}
