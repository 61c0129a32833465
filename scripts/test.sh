#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test with CTest.
# Extra arguments go to ctest (for example: -L unit).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMORA_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j "${LUMORA_JOBS:-$(nproc)}" --timeout 600 "$@"
