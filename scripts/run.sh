#!/usr/bin/env bash
# Installs what is missing, builds, prepares a program folder with a demo data
# folder in demo/ and starts lor there. Needs a graphical session (see README).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh
bash scripts/build.sh
prog="$here/demo"
mkdir -p "$prog"
cp -f build/bin/lor build/bin/lor1 build/bin/lor2 "$prog/"
# A data folder that an earlier lor-demo wrote (it holds the marker file) is replaced by a fresh
# one; a data folder lor-demo did not write is never touched.
if [ -x build/bin/lor-demo ]; then
    if [ -f "$prog/data/lor-demo.txt" ]; then
        rm -rf "$prog/data"
    fi
    if [ ! -d "$prog/data" ]; then
        build/bin/lor-demo "$prog"
    fi
fi
exec "$prog/lor"
