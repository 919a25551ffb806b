#!/usr/bin/env bash
# Installs what is missing, builds a Release build with the benchmark program
# and prints the seven speed and memory ratios (each against its reference,
# measured in the same run). Extra arguments go to the program (--reps N).
set -euo pipefail
cd "$(dirname "$0")"
source tools/install_deps.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build/bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTAVOLIN_BENCH=ON >/dev/null
cmake --build build/bench --parallel
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
set +e
build/bench/bench/tavolin_bench "$@"
rc=$?
rm -rf "$runtime"
exit $rc
