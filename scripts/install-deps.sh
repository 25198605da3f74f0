#!/usr/bin/env bash
# Installs the Debian 12 packages Quorin needs to build, run, test and
# benchmark (bench_ftp measures against the curl command). Nothing is asked
# for: as root it installs, otherwise through sudo without a password
# prompt; where neither is possible it names the missing packages and stops.
set -euo pipefail
PKGS=(build-essential cmake ninja-build ccache pkg-config libgtest-dev libgmock-dev
      qt6-base-dev qt6-serialport-dev libqt6serialport6 libqt6test6 libqt6network6
      libcurl4-openssl-dev python3-pyftpdlib curl fonts-dejavu-core)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1 || ! sudo -n true 2>/dev/null; then
    echo "install-deps: these packages are missing: ${missing[*]}" >&2
    echo "install-deps: not root and sudo cannot run without a password here;" \
         "install them as root (apt-get install ${missing[*]}) and run again" >&2
    exit 1
  fi
  SUDO=(sudo -n)
fi
"${SUDO[@]}" apt-get update
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
