#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# only when some are missing. Uses sudo when not run as root.
set -euo pipefail
PKGS=(build-essential cmake qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev
      qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools libqt6svg6 libsqlite3-dev sqlite3
      libbenchmark-dev poppler-utils xvfb xauth fonts-liberation fonts-wine
      desktop-file-utils shared-mime-info dpkg-dev lintian appstream libglib2.0-bin)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi
# Readers of the exported reports; LibreOffice without its large recommends.
EXPORT_PKGS=(qpdf libreoffice-writer-nogui)
missing=()
for p in "${EXPORT_PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
