#!/usr/bin/env bash
# What a part of the tree costs the test command, read from the logs of its last run (build/ and
# build-ci/ of this checkout):
#   bash scripts/ci-share.sh <regex>        e.g.  bash scripts/ci-share.sh proctor
# Adds up, for build outputs and tests whose names match the regex (case-insensitive): the
# compile and link time of both builds (ninja's log), the time of the tests in build/ (one ctest
# test each), of the same tests in the sanitizer run (the times GoogleTest prints in ctest's log)
# and of the fuzz runs. The sum over both cores, and about what it adds to the command on two
# cores (half of it), are the numbers for README's CI time budget.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
pattern=${1:?usage: scripts/ci-share.sh <regex>}

# Seconds of ninja's jobs whose output matches (the last entry of each output counts).
ninja_seconds() {
    [ -f "$1/.ninja_log" ] || { echo 0; return; }
    awk -v p="$pattern" 'BEGIN { p = tolower(p) } !/^#/ { t[$4] = ($2 - $1) / 1000 }
        END { for (o in t) if (tolower(o) ~ p) s += t[o]; printf "%.0f\n", s }' "$1/.ninja_log"
}
# Seconds of the ctest tests whose name matches, fuzz runs (fuzz_...) or the others.
ctest_seconds() { # folder fuzz|tests
    local log=$1/Testing/Temporary/LastTest.log
    [ -f "$log" ] || { echo 0; return; }
    awk -v p="$pattern" -v kind="$2" 'BEGIN { p = tolower(p) }
        /^[0-9]+\/[0-9]+ Test: / { name = tolower($3) }
        /^Test time = / { if (name ~ p && ((name ~ /^fuzz_/) == (kind == "fuzz"))) s += $4 }
        END { printf "%.0f\n", s }' "$log"
}
# Seconds of the GoogleTest tests whose name matches, as printed inside whole-binary runs.
gtest_seconds() {
    local log=$1/Testing/Temporary/LastTest.log
    [ -f "$log" ] || { echo 0; return; }
    awk -v p="$pattern" 'BEGIN { p = tolower(p) }
        /^\[       OK \] / && tolower($4) ~ p { gsub(/\(/, "", $5); s += $5 / 1000 }
        END { printf "%.0f\n", s }' "$log"
}

gcc_build=$(ninja_seconds build)
gcc_tests=$(ctest_seconds build tests)
ci_build=$(ninja_seconds build-ci)
ci_tests=$(gtest_seconds build-ci)
fuzz=$(ctest_seconds build-ci fuzz)
total=$((gcc_build + gcc_tests + ci_build + ci_tests + fuzz))
printf 'Outputs and tests matching "%s" (seconds of work, summed over the cores):\n' "$pattern"
printf '  %-40s %6d\n' "build (gcc)" "$gcc_build" "tests (gcc)" "$gcc_tests" \
    "build (clang, sanitizers, fuzzer)" "$ci_build" "tests under sanitizers" "$ci_tests" \
    "fuzz runs" "$fuzz" "total" "$total"
printf '  %-40s %3d:%02d\n' "about that much longer on two cores" $((total / 2 / 60)) $((total / 2 % 60))
