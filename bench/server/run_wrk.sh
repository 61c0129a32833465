#!/usr/bin/env bash
# Throughput of lumora-server on loopback with wrk, run by hand (not part of ctest):
# "PROFILE__UPDATE" records (each a new transaction, SQLite in WAL mode) against a small
# static file served by the same server in the same run, and their ratio.
#   bench/server/run_wrk.sh [build-dir] [seconds] [connections] [wrk-threads]
# LUMORA_WRK_DATABASE=<PostgreSQL connection string> measures the PostgreSQL mode instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-${LUMORA_BUILD_DIR:-$root/build}}"
seconds="${2:-10}"
connections="${3:-32}"
threads="${4:-4}"
server="$build/server/lumora-server"
command -v wrk >/dev/null || { echo "wrk is not installed (scripts/deps.sh installs it)"; exit 1; }
[ -x "$server" ] || { echo "no $server: build the lumora-server target first"; exit 1; }

work="$(mktemp -d /tmp/lumora-wrk-XXXXXX)"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

mkdir -p "$work/content"
head -c 512 /dev/zero | tr '\0' 'x' > "$work/content/small.txt"
database="${LUMORA_WRK_DATABASE:-$work/bench.db}"
backend=SQLite
[ -n "${LUMORA_WRK_DATABASE:-}" ] && backend=PostgreSQL
"$server" --port=0 --port-file="$work/port" --database="$database" --content="$work/content" \
  --log-file="$work/server.log" --threads=$((connections + 8)) &
pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port="$(cat "$work/port")"
base="http://127.0.0.1:$port"

# a device of its own per run, so runs against one PostgreSQL database do not meet
device="wrk-device-$$-$RANDOM"
user="$(curl -s -X POST "$base/user" -H 'Content-Type: application/json' \
  -d '{"requestCode":"USER__SIGNUP","data":{"deviceId":"'"$device"'","platform":"ANDROID"}}' |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["data"]["userId"])')"

cat > "$work/profile.lua" <<LUA
local counter = 0
local index = 0
function setup(thread)
  thread:set("offset", index * 1000000000)
  index = index + 1
end
request = function()
  counter = counter + 1
  local coin = (counter % 2 == 0) and 3100.0 or -3000.0
  local body = string.format('{"requestCode":"PROFILE__UPDATE","data":{"deviceId":"$device","userId":$user,' ..
    '"type":"UPDATE_GAME_RESULT","transactionId":%d,"expGain":3000.0,"coinGain":%.1f,' ..
    '"roomList":[{"roomId":1,"experience":%.1f}]}}', offset + counter, coin, 3000.0 * counter)
  return wrk.format("POST", "/profile", {["Content-Type"] = "application/json; charset=utf-8"}, body)
end
LUA

rate() { awk '/Requests\/sec/ {print $2}'; }
echo "lumora-server on $base, $backend, ${seconds}s per run, $connections connections, $threads wrk threads"
static_rate="$(wrk -t"$threads" -c"$connections" -d"${seconds}s" "$base/content/small.txt" | tee "$work/static.txt" | rate)"
profile_rate="$(wrk -t"$threads" -c"$connections" -d"${seconds}s" -s "$work/profile.lua" "$base/profile" | tee "$work/profile.txt" | rate)"
ok="$(grep -c 'PROFILE__UPDATE OK' "$work/server.log" || true)"
refused="$(grep 'POST /profile' "$work/server.log" | grep -vc 'PROFILE__UPDATE OK' || true)"
echo "static 512-byte file:   $static_rate requests/s"
echo "PROFILE__UPDATE:        $profile_rate requests/s ($ok answered OK, $refused other)"
python3 -c "print('ratio record/static:   %.2f' % ($profile_rate / $static_rate))"
echo "--- wrk, static"; cat "$work/static.txt"
echo "--- wrk, PROFILE__UPDATE"; cat "$work/profile.txt"
