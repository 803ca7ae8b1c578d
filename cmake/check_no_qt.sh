#!/usr/bin/env bash
# Fails when a domain folder includes a Qt header. The domain keeps text as
# Windows-1252 std::string; Qt appears only in platform/ui, platform/paint, platform/ipc, */ui
# and the programs' main.cpp.
set -u
root=$1
domain=(platform/core platform/xml platform/resources platform/draw common testobjects renderer pages measures masterdata)
hits=$(cd "$root" && for d in "${domain[@]}"; do
    [ -d "$d" ] || continue
    grep -rnE '^\s*#\s*include\s*<Q' "$d" --include='*.h' --include='*.cpp' | grep -vE '^[^:]*/(ui|tests)/' | grep -vE '^measures/main\.cpp:'
done)
if [ -n "$hits" ]; then
    echo "Qt include in a domain folder:"
    echo "$hits"
    exit 1
fi
echo "domain folders are Qt-free"
