#!/usr/bin/env bash
# Long random runs of the fuzz targets (the test command runs each one briefly and always the
# same way).
#   bash scripts/fuzz.sh [seconds per target, default 600] [target ...]
# Builds build-ci/ as the test command does, then runs the targets (all, or the ones named),
# LOR_FUZZ_JOBS at a time (default: the number of cores), each from a random seed. What a
# target learns stays in build-ci/fuzz-corpus/<target>/ for the next run; an input that fails is
# written to build-ci/fuzz-findings/<target>/ and the script ends with the targets that failed.
# A finding worth keeping goes into the target's seed folder, with a test of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
seconds=${1:-600}
[ $# -gt 0 ] && shift
bash scripts/build-ci.sh >/dev/null
list=build-ci/fuzz_targets.txt
out="$here/build-ci"
export ASAN_OPTIONS=quarantine_size_mb=64:malloc_context_size=10 UBSAN_OPTIONS=print_stacktrace=1

run_one() { # name program seeds dictionary
    local name=$1 program=$2 seeds=$3 dict=$4
    mkdir -p "$out/fuzz-corpus/$name" "$out/fuzz-findings/$name"
    local args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1
        -artifact_prefix="$out/fuzz-findings/$name/" "$out/fuzz-corpus/$name")
    [ -n "$dict" ] && args=(-dict="$dict" "${args[@]}")
    [ -n "$seeds" ] && args+=("$seeds")
    if "$program" "${args[@]}" >"$out/fuzz-findings/$name.log" 2>&1; then
        echo "ok      $name ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/fuzz-findings/$name.log" |
            grep -o '[0-9]*$' || echo '?') inputs)"
    else
        echo "FAILED  $name (see build-ci/fuzz-findings/$name.log)"
        return 1
    fi
}
export -f run_one
export seconds out

selected=("$@")
lines=()
while IFS=$'\t' read -r name program seeds dict; do
    [ -n "$name" ] || continue
    if [ ${#selected[@]} -gt 0 ] && ! printf '%s\n' "${selected[@]}" | grep -qx "$name"; then
        continue
    fi
    lines+=("$name" "$program" "${seeds:-}" "${dict:-}")
done <"$list"
[ ${#lines[@]} -gt 0 ] || { echo "no fuzz target to run" >&2; exit 1; }
printf '%s\0' "${lines[@]}" |
    xargs -0 -n 4 -P "${LOR_FUZZ_JOBS:-$(nproc)}" bash -c 'run_one "$@"' _
