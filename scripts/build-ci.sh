#!/usr/bin/env bash
# Configures and builds the instrumented build of the test command into build-ci/: clang with
# the address and undefined-behaviour sanitizers and libFuzzer's coverage instrumentation, for
# the domain (everything that builds without Qt), its tests and the fuzz targets; the windows and
# their tests are built by the gcc build only. Optimised a little (-O1, the test files not at all)
# with line tables for the sanitizers' stack traces, with assertions on, and with the standard
# and test headers precompiled; a compiler warning fails the build. Each test binary is one
# ctest test (all its tests in one process; build/ runs each test alone). Extra arguments go to
# cmake's configure step (-DLOR_QT_TEST_BINARIES=ON: the Qt test binaries as well).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
flags="-O1 -gline-tables-only"
linker=()
# LLVM's linker links the instrumented programs in half the time.
command -v ld.lld >/dev/null 2>&1 && linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
cmake -S . -B build-ci -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${linker[@]}" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
    -DLOR_FUZZ=ON -DLOR_SANITIZE=ON -DLOR_PCH=ON -DLOR_BENCH=OFF -DLOR_WHOLE_TEST_BINARIES=ON \
    -DLOR_QT_TEST_BINARIES=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
targets=(lor_test_binaries)
cmake --build build-ci --target help | grep -q '^fuzzers' && targets+=(fuzzers)
cmake --build build-ci -j "${LOR_JOBS:-$(nproc)}" --target "${targets[@]}"
