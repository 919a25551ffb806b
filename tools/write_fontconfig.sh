#!/usr/bin/env bash
# Writes a fontconfig configuration that sees only the fonts of the packages
# tools/install_deps.sh installs, so the tests find exactly the faces a fresh
# machine has and a face installed by hand cannot hide a missing package.
# Usage: tools/write_fontconfig.sh OUTPUT_DIR   (prints the configuration's path)
set -euo pipefail
out=${1:?usage: write_fontconfig.sh OUTPUT_DIR}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out/fontconfig-cache"
out=$(cd "$out" && pwd)

packages=$(TAVOLIN_DEPS_LIST_ONLY=1 bash -c 'source "$1/install_deps.sh"; echo "${TAVOLIN_PACKAGES[@]}"' _ "$here")

dirs=()
for p in $packages; do
  # A package that is not installed has no fonts to offer; the face test then
  # names it.
  files=$(dpkg-query -L "$p" 2>/dev/null || true)
  while IFS= read -r d; do
    [[ -n $d ]] && dirs+=("$d")
  done < <(grep -E '^/usr/share/fonts/.*\.(ttf|otf|ttc|pfb|pfa|pcf|pcf\.gz)$' <<<"$files" | xargs -r -n1 dirname | sort -u)
done

conf=$out/fonts.conf
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  for d in $(printf '%s\n' "${dirs[@]}" | sort -u); do
    echo "  <dir>$d</dir>"
  done
  echo "  <cachedir>$out/fontconfig-cache</cachedir>"
  # The system's substitution rules (Times New Roman -> Liberation Serif and
  # the like), but not the user's or the site's own files, which may add folders.
  for f in /etc/fonts/conf.d/*.conf; do
    case $(basename "$f") in
      50-user.conf|51-local.conf) ;;
      *) echo "  <include ignore_missing=\"yes\">$f</include>" ;;
    esac
  done
  echo '</fontconfig>'
} >"$conf.tmp"
mv "$conf.tmp" "$conf"
echo "$conf"
