#!/bin/bash
# The long kill test: the overview program killed at random points while it applies protocol
# actions, 500 rounds (the test command runs 50). Needs a build (bash scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
RUNDEN=${1:-500}
export QT_QPA_PLATFORM=offscreen
LOR_ABBRUCH_RUNDEN="$RUNDEN" "$BUILD/measures/ui/measures_ui_programme_tests" --gtest_filter='AbbruchTest.*'
