#!/usr/bin/env bash
# Fails when program code formats a number with a fixed number of decimals by itself (a printf
# "%.Nf", iostream fixed, std::format "{:.Nf}", to_chars fixed, Qt's 'f' format) instead of
# through common::formatFixed, the one routine that rounds as a laboratory rounds. Tests,
# benchmarks and the routine's own file are exempt.
set -u
root=$1
folders=(platform common testobjects renderer pages editor measures browser masterdata)
cd "$root" || exit 2
files=$(for d in "${folders[@]}"; do
    [ -d "$d" ] && find "$d" \( -name '*.cpp' -o -name '*.h' \) -not -path '*/tests/*'
done | grep -v '^common/text_helpers\.cpp$' | sort)
hits=""
for f in $files; do
    # A printf-family call whose format literal, up to the end of the statement, holds an "f"
    # conversion; the other forms on one line.
    if grep -qzP 'printf\s*\((?:[^;"]|"(?:[^"\\]|\\.)*")*?"(?:[^"\\]|\\.)*%[-+ 0#]*\d*(?:\.\d+)?[fF]' "$f" ||
        grep -qP 'std::fixed|chars_format::fixed|\{:[^}"]*[fF]\}|(QString::number|\.arg|toString)\s*\([^)]*'"'"'[fF]'"'" "$f"; then
        hits+="$f"$'\n'
    fi
done
if [ -n "$hits" ]; then
    echo "Fixed number format outside common::formatFixed:"
    printf '%s' "$hits"
    exit 1
fi
echo "every fixed number format goes through common::formatFixed"
