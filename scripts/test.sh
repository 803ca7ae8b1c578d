#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then a short
# bounded run of each fuzz target (when clang is there).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh
bash scripts/format.sh --check
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600

if command -v clang++ >/dev/null 2>&1; then
    cmake -S . -B build-fuzz -G Ninja -DLOR_FUZZ=ON -DLOR_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
    if cmake --build build-fuzz --target help | grep -q '^fuzzers'; then
        cmake --build build-fuzz --target fuzzers -j "$(nproc)"
        ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$(nproc)"
    fi
fi
