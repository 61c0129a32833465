#!/usr/bin/env bash
# Throughput of lumora-server on loopback with wrk, run by hand (not part of ctest):
# "PROFILE__UPDATE" records of 1,000 players (each a new transaction, SQLite in WAL mode)
# against a small static file served by the same server in the same run, their ratio, and
# how long a login waits while the records run.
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
  --log-file="$work/server.log" &
pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port="$(cat "$work/port")"
base="http://127.0.0.1:$port"

# Players of their own per run (so runs against one PostgreSQL database do not meet), as
# many as LUMORA_WRK_PLAYERS (1000): each wrk request is a record of the next player.
players="${LUMORA_WRK_PLAYERS:-1000}"
prefix="wrk-$$-$RANDOM"
python3 - "$base" "$prefix" "$players" > "$work/players.lua" <<'PY'
import json, sys, urllib.request
base, prefix, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
rows = []
for i in range(count):
    device = "%s-%d" % (prefix, i)
    body = json.dumps({"requestCode": "USER__SIGNUP", "data": {"deviceId": device, "platform": "ANDROID"}}).encode()
    req = urllib.request.Request(base + "/user", body, {"Content-Type": "application/json"})
    user = json.load(urllib.request.urlopen(req))["data"]["userId"]
    rows.append('{"%s",%d}' % (device, user))
print("players = {" + ",".join(rows) + "}")
PY
device="$prefix-0"

cat > "$work/profile.lua" <<LUA
dofile("$work/players.lua")
local counter = 0
local index = 0
function setup(thread)
  thread:set("offset", index * 1000000000)
  index = index + 1
end
request = function()
  counter = counter + 1
  local p = players[(counter % #players) + 1]
  local coin = (counter % 2 == 0) and 3100.0 or -3000.0
  local body = string.format('{"requestCode":"PROFILE__UPDATE","data":{"deviceId":"%s","userId":%d,' ..
    '"type":"UPDATE_GAME_RESULT","transactionId":%d,"expGain":3000.0,"coinGain":%.1f,' ..
    '"roomList":[{"roomId":1,"experience":%.1f}]}}', p[1], p[2], offset + counter, coin, 3000.0 * counter)
  return wrk.format("POST", "/profile", {["Content-Type"] = "application/json; charset=utf-8"}, body)
end
LUA

# Logins of one more player while the records run: each answer's time, in milliseconds.
login_latency() {
  local body='{"requestCode":"USER__LOGIN","data":{"deviceId":"'"$device"'","appVersion":"1.0","osVersion":"x","deviceType":"bench"}}'
  sleep 1
  for _ in $(seq 20); do
    curl -s -o /dev/null -w '%{time_total}\n' -X POST "$base/user" -H 'Content-Type: application/json' -d "$body"
    sleep 0.1
  done | python3 -c 'import sys; t=sorted(float(x)*1000 for x in sys.stdin); print("login under load:       median %.1f ms, worst %.1f ms (%d logins)" % (t[len(t)//2], t[-1], len(t)))'
}

rate() { awk '/Requests\/sec/ {print $2}'; }
echo "lumora-server on $base, $backend, ${seconds}s per run, $connections connections, $threads wrk threads"
static_rate="$(wrk -t"$threads" -c"$connections" -d"${seconds}s" "$base/content/small.txt" | tee "$work/static.txt" | rate)"
login_latency > "$work/login.txt" &
login_pid=$!
profile_rate="$(wrk -t"$threads" -c"$connections" -d"${seconds}s" -s "$work/profile.lua" "$base/profile" | tee "$work/profile.txt" | rate)"
wait "$login_pid"
ok="$(grep -c 'PROFILE__UPDATE OK' "$work/server.log" || true)"
refused="$(grep 'POST /profile' "$work/server.log" | grep -vc 'PROFILE__UPDATE OK' || true)"
echo "static 512-byte file:   $static_rate requests/s"
echo "PROFILE__UPDATE:        $profile_rate requests/s ($ok answered OK, $refused other)"
python3 -c "print('ratio record/static:   %.2f' % ($profile_rate / $static_rate))"
cat "$work/login.txt"
echo "--- wrk, static"; cat "$work/static.txt"
echo "--- wrk, PROFILE__UPDATE"; cat "$work/profile.txt"
