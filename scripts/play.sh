#!/usr/bin/env bash
# Runs the game: installs what is missing, builds, starts the most complete program the
# project has so far.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMORA_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
if [ -x "$build/host/lumora" ]; then
  exec "$build/host/lumora" "$@"
fi
echo "The desktop host is not built yet; running the slot evaluator on a sample window instead."
echo '{"window": [[1,1,1,2,3],[4,5,6,7,8],[2,3,4,5,6]], "betLines": 30, "jackpotTriggered": false}' |
  "$build/tools/lumora-sim" eval --config "$root/content/configs/default.plist"
