#!/usr/bin/env bash
# Formats every C++ file of the project with the root .clang-format.
#   bash scripts/format.sh          rewrite the files in place
#   bash scripts/format.sh --check  list the files that are not formatted; fails if any
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
files=()
while IFS= read -r -d '' f; do
    [ -f "$f" ] && files+=("$f")
done < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc')
[ ${#files[@]} -gt 0 ] || exit 0
if [ "${1:-}" = "--check" ]; then
    # One clang-format per batch of files, batches in parallel; it names each file it would change.
    if out=$(printf '%s\0' "${files[@]}" |
        xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run --Werror 2>&1); then
        exit 0
    fi
    mapfile -t bad < <(printf '%s\n' "$out" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
    if [ ${#bad[@]} -eq 0 ]; then
        printf '%s\n' "$out" >&2
        exit 1
    fi
    printf 'Not formatted (run bash scripts/format.sh):\n' >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
printf '%s\0' "${files[@]}" | xargs -0 -r -n 50 -P "$(nproc)" clang-format -i
