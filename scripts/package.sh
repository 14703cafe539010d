#!/usr/bin/env bash
# Builds the Debian package build/orbeck-designer_<version>_<arch>.deb from the
# build folder and checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
rm -f build/orbeck-designer_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/orbeck-designer_*.deb)
if command -v lintian >/dev/null; then
  # errors fail the script; the remaining warnings and notes are shown
  lintian --fail-on error "$deb"
fi
echo "$deb"
