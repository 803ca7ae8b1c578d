#!/usr/bin/env bash
# Builds and runs every benchmark in bench/ (not part of the test run).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh
bash scripts/build.sh -DLOR_BENCH=ON
for b in build/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $b"
    "$b" "$@"
done
