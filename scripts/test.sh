#!/usr/bin/env bash
# The test command (CI runs it through .ci/run):
#  1. installs what is missing and checks the formatting;
#  2. builds the project as it ships (gcc, Release with debug info, into build/; no benchmarks:
#     scripts/bench.sh builds and runs them; a compiler warning fails the build) and runs every
#     test;
#  3. builds the domain once more with clang, instrumented with the address and
#     undefined-behaviour sanitizers and for libFuzzer (scripts/build-ci.sh, into build-ci/), and
#     runs its tests again under the sanitizers together with a bounded run of each fuzz target.
# The fuzz runs are deterministic (fixed seed, the seed inputs, then a fixed number of
# mutations), so the command finds the same on the same code; long random runs are
# scripts/fuzz.sh. At the end it prints how long each step took.
# LOR_JOBS sets the parallel jobs of the builds and the tests (default: the usable cores).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
jobs=${LOR_JOBS:-$(nproc)}

# Wall time and the processor time of the step's processes (user and system, over all cores;
# on a busy machine the wall time grows, the processor time hardly does).
times_file=$(mktemp)
# `times` reports the children of the shell that runs it, so it runs here, not in a
# command substitution (whose own children are none); cpu_sum reads what it wrote.
cpu_sum() { # processor seconds of the finished child processes so far
    awk 'NR == 2 { for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } printf "%d\n", s }' "$times_file"
}
steps=()
last=$(date +%s)
start=$last
last_cpu=0
step_done() {
    local now cpu
    now=$(date +%s)
    times >"$times_file"
    cpu=$(cpu_sum)
    steps+=("$(printf '%-38s %4d:%02d %6d:%02d' "$1" $(((now - last) / 60)) $(((now - last) % 60)) \
        $(((cpu - last_cpu) / 60)) $(((cpu - last_cpu) % 60)))")
    last=$now
    last_cpu=$cpu
}
report() {
    local now cpu
    now=$(date +%s)
    times >"$times_file"
    cpu=$(cpu_sum)
    rm -f "$times_file"
    printf '\nTest command, time per step (wall, processor):\n'
    printf '  %s\n' "${steps[@]}"
    printf '  %-38s %4d:%02d %6d:%02d\n' "total" $(((now - start) / 60)) $(((now - start) % 60)) \
        $((cpu / 60)) $((cpu % 60))
}
trap report EXIT

bash scripts/install-deps.sh
bash scripts/format.sh --check
step_done "packages, format check"

# The tests' build leaves out the debug information (the same code): without it a clean build
# takes 46 processor-minutes where it took 111 with it and precompiled headers, and precompiled
# headers no longer pay (69 with them: each compile pages in over 100 MB). The test files of a
# binary are compiled in batches of eight (LOR_UNITY_TESTS): the test framework's and Qt's headers
# are read once per batch, not once per file, which takes the test files from about 28 to 10 of
# those processor-minutes. The test files themselves are optimised less (-O1; the code under test
# keeps -O2): a third less time for each batch. LLVM's linker helps.
# A warning fails the build, here and in the instrumented build.
gcc_options=(-DLOR_BENCH=OFF -DLOR_UNITY_TESTS=ON -DLOR_TEST_FILE_OPTIONS=-O1 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
command -v ld.lld >/dev/null 2>&1 && gcc_options+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
LOR_JOBS=$jobs bash scripts/build.sh "${gcc_options[@]}"
step_done "build (gcc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
step_done "tests (gcc)"

LOR_JOBS=$jobs bash scripts/build-ci.sh
step_done "build (clang, sanitizers, fuzzer)"
QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=check_initialization_order=1 \
    ctest --test-dir build-ci --output-on-failure -j "$jobs" --timeout 900
step_done "tests under sanitizers, fuzz runs"
