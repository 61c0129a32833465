#!/usr/bin/env bash
# Takes the README's screenshots of room 1 (the welcome popup, the room at rest, a winning
# line, a big win) with the scripted tour, headless, in a fresh data folder, and writes them
# to docs/screenshots/. The seeds in the tour decide the reels, so the pictures change only
# when the game's art or layout does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMORA_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/host/lumora-headless" --script "$root/host/scripts/room1-tour.script" --data "$data" \
  --shots "$root/docs/screenshots"
