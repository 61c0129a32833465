#!/usr/bin/env bash
# Takes the README's screenshots (the loading scene, both lobby pages, room 1's welcome
# popup, the room at rest, a winning line, a big win; the ad publisher's overlay with its own
# script) with the scripted tour, headless, in a
# fresh data folder against a reference game server of its own on a free loopback port, and
# writes them to docs/screenshots/. Then rooms 2 to 8 (room2.png ... room8.png): the window
# program under a virtual X server buys each room's unlock (the desktop billing service and
# the server's check), downloads its package from the lobby and spins once in it. The seeds
# in the tours decide the reels, so the pictures change only when the game's art or layout
# does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMORA_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
data="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill -TERM "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$data"
}
trap cleanup EXIT
# The ad publisher's secret token of this run, shared by the server and the overlay's session.
(umask 077 && od -An -N16 -tx1 /dev/urandom | tr -d ' \n' >"$data/ad-token")
# The billing key pair of the rooms tour's player: the server checks purchases with its public half.
billing_key="$(java -cp "$build/lib/lumora.jar" com.dalvoro.qmFramework.iab.BillingKeys "$data/rooms/platform")"
"$build/server/lumora-server" --address=127.0.0.1 --port=0 --port-file="$data/server.port" \
  --database="$data/server.db" --content="$build/server/packages" --log-file="$data/server.log" \
  --ad-token-file="$data/ad-token" --billing-key="$billing_key" >"$data/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do [ -s "$data/server.port" ] && break; sleep 0.1; done
if [ ! -s "$data/server.port" ]; then
  echo "The reference game server did not start: $(cat "$data/server.out")" >&2
  exit 1
fi
python3 - "$data" "http://127.0.0.1:$(tr -d '[:space:]' <"$data/server.port")" "$root/server/catalogue.json" <<'PY'
import plistlib, sys
data, url, catalogue = sys.argv[1:]
with open(data + "/settings.plist", "wb") as f:
    plistlib.dump({"serverUrl": url}, f)
# The rooms tour buys and downloads: the billing service sells the server's catalogue, on Wi-Fi.
with open(data + "/rooms-settings.plist", "wb") as f:
    plistlib.dump({"serverUrl": url, "desktopBillingCatalogue": catalogue, "desktopNetwork": "wifi",
                   "desktopUrlOpener": "none"}, f)
PY
LUMORA_SETTINGS="$data/settings.plist" "$build/host/lumora-headless" --script "$root/host/scripts/room1-tour.script" \
  --data "$data/game" --shots "$root/docs/screenshots"
# The cross-sell offer, the more-games list and the time-limited offer are played in the
# window (the Java half sells the offer's product) under a virtual display, each from a fresh
# data folder, against the same server.
for script in xsell-offer more-games promotion-window; do
  xvfb-run -a env LUMORA_SETTINGS="$data/settings.plist" "$build/host/lumora" --data "$data/window-$script" --mute \
    --software --script "$root/docs/screenshots/$script.script" --shots "$root/docs/screenshots"
done
# The ad publisher's overlay over the lobby, in the window too, from a fresh data folder whose
# settings hold the token.
python3 - "$data/settings.plist" "$data/ad-settings.plist" "$data/ad-token" <<'PY'
import plistlib, sys
with open(sys.argv[1], "rb") as f:
    settings = plistlib.load(f)
with open(sys.argv[3]) as f:
    settings["adPublisherSecretToken"] = f.read().strip()
with open(sys.argv[2], "wb") as f:
    plistlib.dump(settings, f)
PY
xvfb-run -a env LUMORA_SETTINGS="$data/ad-settings.plist" "$build/host/lumora" --data "$data/window-ad" --mute \
  --software --script "$root/host/scripts/ad-overlay.script" --shots "$root/docs/screenshots"
LUMORA_SETTINGS="$data/rooms-settings.plist" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/host/lumora" --mute --script "$root/host/scripts/rooms-tour.script" --data "$data/rooms" \
  --shots "$root/docs/screenshots"
# The pick mini-games, the pay-out, the lobby's bonus wheel and the achievement list come from
# their screen tests, which play those screens with scripted draws.
LUMORA_SCREENSHOT_DIR="$root/docs/screenshots" "$build/tests/Classes/minigame/Classes_minigame_tests" \
  --gtest_filter='Screenshots*'
