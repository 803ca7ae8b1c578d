#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info). Extra arguments go
# to cmake's configure step (the test command adds -DLOR_BENCH=OFF, scripts/bench.sh
# -DLOR_BENCH=ON).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "${LOR_JOBS:-$(nproc)}"
