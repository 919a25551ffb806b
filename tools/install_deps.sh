#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tavolin need,
# but only those that are missing. Sourced by run.sh and test.sh.
set -euo pipefail

TAVOLIN_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-serialport-dev
                  libgl-dev qt6-translations-l10n fonts-arphic-uming fonts-dejavu-core fontconfig
                  libfontconfig-dev)

missing=()
for p in "${TAVOLIN_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Please run:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
