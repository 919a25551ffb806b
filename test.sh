#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install_deps.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build/test "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DTAVOLIN_SANITIZE=ON -DBUILD_TESTING=ON
cmake --build build/test --parallel
export QT_QPA_PLATFORM=offscreen
# The suite sees only the fonts of the packages install_deps.sh installs.
FONTCONFIG_FILE=$(tools/write_fontconfig.sh build/test/fontconfig)
export FONTCONFIG_FILE
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
cd build/test
set +e
ctest --output-on-failure -j "$(nproc)"
rc=$?
rm -rf "$runtime"
exit $rc
