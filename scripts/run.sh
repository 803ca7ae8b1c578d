#!/usr/bin/env bash
# Installs what is missing, builds, prepares a program folder with a demo data
# folder in demo/ and starts lor there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh
bash scripts/build.sh
prog="$here/demo"
mkdir -p "$prog"
cp -f build/bin/lor build/bin/lor1 build/bin/lor2 "$prog/"
if [ -x build/bin/lor-demo ] && [ ! -d "$prog/data" ]; then
    build/bin/lor-demo "$prog"
fi
exec "$prog/lor"
