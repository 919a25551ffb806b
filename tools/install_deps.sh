#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tavolin need,
# but only those that are missing. Sourced by run.sh and test.sh.
set -euo pipefail

# Every face the program and its tests draw with comes from these packages:
# the glyph face, the interface and tag lettering, and the metric-compatible
# face fontconfig gives for the file labels' "Times New Roman".
TAVOLIN_FONT_PACKAGES=(fonts-arphic-uming fonts-dejavu-core fonts-liberation2)
TAVOLIN_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-serialport-dev
                  libgl-dev libfontconfig-dev qt6-translations-l10n fontconfig
                  "${TAVOLIN_FONT_PACKAGES[@]}")
# Looking at the program as a user sees it (a virtual display, a window
# manager, key strokes, screenshots): neither the build nor the tests need
# these, so they come only with TAVOLIN_LOOK_TOOLS=1.
TAVOLIN_LOOK_PACKAGES=(xvfb xauth openbox xdotool x11-xkb-utils imagemagick)
if [[ -n ${TAVOLIN_LOOK_TOOLS:-} ]]; then
  TAVOLIN_PACKAGES+=("${TAVOLIN_LOOK_PACKAGES[@]}")
fi

# tools/write_fontconfig.sh only needs the lists.
if [[ -n ${TAVOLIN_DEPS_LIST_ONLY:-} ]]; then
  return 0 2>/dev/null || exit 0
fi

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
