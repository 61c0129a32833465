#!/usr/bin/env bash
# Runs the game: installs what is missing, builds, starts the reference game server on a free
# loopback port (unless a server already answers at the configured address), points the game
# at it and opens the window; the server it started stops when the window closes (or on
# Ctrl-C). Without a display it plays a short scripted tour headless instead and names its
# screenshots. Every log goes to DATA/logs/. Arguments go to the window program
# (build/host/lumora --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMORA_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

# The game's data folder: --data DIR when given, else the per-user folder the engine uses.
data="${LUMORA_WRITABLE_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/lumora}"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  if [ "${args[$i]}" = "--data" ] && [ $((i + 1)) -lt ${#args[@]} ]; then data="${args[$((i + 1))]}"; fi
done
mkdir -p "$data/logs"
data="$(cd "$data" && pwd)"
logs="$data/logs"

server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  server_pid=""
}
# The game runs in the background and is waited for, so a Ctrl-C (or a kill) of this script
# reaches its traps wherever it was started from; the game is then asked to close the way
# its window's close button does (SIGTERM), and the server stops after it.
child_pid=""
stop_child() {
  if [ -n "$child_pid" ] && kill -0 "$child_pid" 2>/dev/null; then
    kill -TERM "$child_pid" 2>/dev/null || true
    wait "$child_pid" 2>/dev/null || true
  fi
  child_pid=""
}
run_child() {
  "$@" &
  child_pid=$!
  local status=0
  wait "$child_pid" || status=$?
  child_pid=""
  return "$status"
}
trap 'stop_child; stop_server' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The address the game is configured for: its settings file, else the shipped default.
settings="${LUMORA_SETTINGS:-$data/settings.plist}"
url="$(python3 - "$settings" "$root/content/settings.default.plist" <<'PY'
import plistlib, sys
for path in sys.argv[1:]:
    try:
        with open(path, "rb") as f:
            value = plistlib.load(f).get("serverUrl")
        if value:
            print(value.rstrip("/"))
            break
    except (OSError, ValueError, plistlib.InvalidFileException):
        pass
PY
)"

# A game server answers every envelope with a "result".
answers() {
  curl -s -m 2 -X POST -H 'Content-Type: application/json' \
    -d '{"requestCode":"USER__CHECK_ALIVE","data":{}}' "$1/user" 2>/dev/null | grep -q '"result"'
}

if [ -n "$url" ] && answers "$url"; then
  echo "A game server answers at $url; the game uses it."
else
  port_file="$logs/server.port"
  rm -f "$port_file"
  mkdir -p "$data/server"
  # The desktop billing service signs purchases with a key pair made once in the game's
  # platform folder; the server checks them with its public half.
  billing_key="$(java -cp "$build/lib/lumora.jar" com.dalvoro.qmFramework.iab.BillingKeys "$data/platform")"
  # The ad publisher's secret token, made once and shared by this server and the game
  # (owner-only; the game sends only its digest).
  ad_token="$data/server/ad-secret-token"
  if [ ! -s "$ad_token" ]; then
    (umask 077 && od -An -N16 -tx1 /dev/urandom | tr -d ' \n' >"$ad_token")
  fi
  "$build/server/lumora-server" --address=127.0.0.1 --port=0 --port-file="$port_file" \
    --database="$data/server/lumora-server.db" --content="$build/server/packages" \
    --billing-key="$billing_key" --ad-token-file="$ad_token" \
    --log-file="$logs/server.log" >"$logs/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$port_file" ] && break
    if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ ! -s "$port_file" ]; then
    echo "The reference game server did not start; see $logs/server.out and $logs/server.log." >&2
    exit 1
  fi
  url="http://127.0.0.1:$(tr -d '[:space:]' <"$port_file")"
  # The game's settings with the server address of this run (the player's own settings
  # file stays as it is).
  play_settings="$data/play-settings.plist"
  (umask 077 && python3 - "$settings" "$play_settings" "$url" "$root/server/catalogue.json" "$ad_token" <<'PY'
import plistlib, sys
source, target, url, catalogue, ad_token = sys.argv[1:]
try:
    with open(source, "rb") as f:
        settings = plistlib.load(f)
except (OSError, ValueError, plistlib.InvalidFileException):
    settings = {}
settings["serverUrl"] = url
# The billing service sells what this server's catalogue lists.
settings.setdefault("desktopBillingCatalogue", catalogue)
# The ad publisher signs in with the token this server checks.
with open(ad_token) as f:
    settings["adPublisherSecretToken"] = f.read().strip()
with open(target, "wb") as f:
    plistlib.dump(settings, f)
PY
  )
  export LUMORA_SETTINGS="$play_settings"
  echo "Started the reference game server at $url (database $data/server/lumora-server.db, log $logs/server.log)."
fi

has_display() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then return 0; fi
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

if has_display; then
  status=0
  run_child "$build/host/lumora" "$@" || status=$?
  exit "$status"
fi

echo "No display to open the game window on (DISPLAY is not set or does not answer)."
echo "Playing a short tour of room 1 headless instead: its steps follow, its pictures are named at the end."
demo="$data/demo"
shots="$data/screenshots/demo"
rm -rf "$demo" "$shots"
status=0
run_child "$build/host/lumora-headless" --script "$root/host/scripts/room1-tour.script" --data "$demo" --shots "$shots" ||
  status=$?
if compgen -G "$shots/*.png" >/dev/null; then
  echo "Screenshots of the tour:"
  for f in "$shots"/*.png; do echo "  $f"; done
fi
exit "$status"
