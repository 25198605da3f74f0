#!/usr/bin/env bash
# Installs the Debian 12 packages Quorin needs to build, run, test and
# benchmark (bench_ftp measures against the curl command).
set -euo pipefail
PKGS=(build-essential cmake ninja-build ccache pkg-config libgtest-dev libgmock-dev
      qt6-base-dev qt6-serialport-dev libqt6serialport6 libqt6test6 libqt6network6
      libcurl4-openssl-dev python3-pyftpdlib curl xvfb xauth xdotool fonts-dejavu-core)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
