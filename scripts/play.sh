#!/usr/bin/env bash
# Runs the game: installs what is missing, builds, starts the most complete program the
# project has so far. Arguments go to that program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMORA_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
if [ -x "$build/host/lumora" ]; then
  exec "$build/host/lumora" "$@"
fi
echo "The desktop window is not built yet; playing room 1 headless instead."
# Without arguments: 20 spins in the per-user data folder, so progress carries over.
if [ "$#" -eq 0 ]; then
  set -- --spins 20
fi
exec "$build/host/lumora-headless" "$@"
