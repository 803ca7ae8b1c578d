#!/usr/bin/env bash
# The test command (CI runs it through .ci/run): installs what is missing, checks the
# formatting, builds everything once, instrumented with the sanitizers and for libFuzzer
# (scripts/build-ci.sh, into build-ci/), and runs every test under the sanitizers together with
# a bounded run of each fuzz target. The fuzz runs are deterministic (fixed seed, fixed number
# of inputs); long random runs are scripts/fuzz.sh. The benchmarks are not built here
# (scripts/bench.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh
bash scripts/format.sh --check
bash scripts/build-ci.sh
export QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=check_initialization_order=1
ctest --test-dir build-ci --output-on-failure -j "$(nproc)" --timeout 900
