#!/usr/bin/env bash
# Throughput of lumora-server on loopback with wrk, run by hand (not part of ctest):
# "PROFILE__UPDATE" records of 1,000 players (each a new transaction) against a small static
# file served by the same server in the same run, their ratio, how long a login waits while
# the records run, and what the machine and the database spent meanwhile.
#   bench/server/run_wrk.sh [build-dir] [seconds] [connections] [wrk-threads]
# Settings (environment):
#   LUMORA_WRK_BACKEND=sqlite|postgresql  sqlite (default): a WAL file of its own;
#       postgresql: a throw-away cluster of its own (initdb as the postgres user, fsync and
#       synchronous commits on, so every answered record is on disk)
#   LUMORA_WRK_DATABASE=<connection string>  an existing PostgreSQL database instead
#   LUMORA_WRK_SERVERS=1|2  server processes on the one database; the records' connections
#       are shared out between them (one wrk per server, run at the same time)
#   LUMORA_WRK_SERVER=<program>  another lumora-server build (to compare before and after)
#   LUMORA_WRK_PLAYERS=1000, LUMORA_WRK_DB_CONNECTIONS (the server's --db-connections)
#   LUMORA_WRK_PERF=<file>  perf record -e cpu-clock -g of the servers while the records run
#   LUMORA_WRK_SERVER_CORES=k  server i runs on cores (i-1)k ... ik-1 only, and the database,
#       wrk and the logins on the cores from 2k on, whether one server runs or two: one and
#       two servers then meet the same database and client, with cores of their own
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-${LUMORA_BUILD_DIR:-$root/build}}"
seconds="${2:-10}"
connections="${3:-64}"
threads="${4:-8}"
server="${LUMORA_WRK_SERVER:-$build/server/lumora-server}"
servers="${LUMORA_WRK_SERVERS:-1}"
command -v wrk >/dev/null || { echo "wrk is not installed (scripts/deps.sh installs it)"; exit 1; }
[ -x "$server" ] || { echo "no $server: build the lumora-server target first"; exit 1; }
case "$servers" in 1|2) ;; *) echo "LUMORA_WRK_SERVERS is 1 or 2"; exit 1 ;; esac
server_cores="${LUMORA_WRK_SERVER_CORES:-}"
# command prefixes that pin to cores: rest (database, wrk, logins) and each server's own
rest=()
if [ -n "$server_cores" ]; then
  rest_first=$((2 * server_cores))
  [ $(($(nproc) - rest_first)) -ge 2 ] || { echo "LUMORA_WRK_SERVER_CORES=$server_cores leaves too few cores"; exit 1; }
  rest=(taskset -c "$rest_first-$(($(nproc) - 1))")
fi
server_pin() { [ -n "$server_cores" ] && echo "taskset -c $((($1 - 1) * server_cores))-$(($1 * server_cores - 1))"; true; }
if [ -n "${LUMORA_WRK_PERF:-}" ] && ! command -v perf >/dev/null; then
  echo "LUMORA_WRK_PERF needs perf (Debian's linux-perf)"; exit 1
fi

work="$(mktemp -d /tmp/lumora-wrk-XXXXXX)"
pids=()
pg_data=""
pg_bin=""
pg_user=""
as_pg() { if [ -n "$pg_user" ]; then runuser -u "$pg_user" -- "$@"; else "$@"; fi; }
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  [ -n "$pg_data" ] && as_pg "$pg_bin/pg_ctl" -D "$pg_data" -m immediate -w stop >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

backend="${LUMORA_WRK_BACKEND:-sqlite}"
[ -n "${LUMORA_WRK_DATABASE:-}" ] && backend=postgresql
database="${LUMORA_WRK_DATABASE:-}"
if [ "$backend" = postgresql ] && [ -z "$database" ]; then
  pg_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
  [ -x "$pg_bin/initdb" ] || { echo "PostgreSQL server programs are not installed (scripts/deps.sh)"; exit 1; }
  # PostgreSQL refuses to run as root
  if [ "$(id -u)" -eq 0 ]; then pg_user=postgres; id postgres >/dev/null 2>&1 || pg_user=nobody; fi
  mkdir -p "$work/pg"
  [ -n "$pg_user" ] && chown "$pg_user" "$work" "$work/pg"
  pg_data="$work/pg/data"
  pg_port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
  as_pg "$pg_bin/initdb" -D "$pg_data" -A trust -U lumora >"$work/pg/initdb.log" 2>&1 ||
    { cat "$work/pg/initdb.log"; exit 1; }
  as_pg "${rest[@]}" "$pg_bin/pg_ctl" -D "$pg_data" -l "$work/pg/pg.log" -w -t 60 \
    -o "-p $pg_port -k $work/pg -c listen_addresses=127.0.0.1 -c max_connections=300 -c shared_buffers=256MB" \
    start >/dev/null || { cat "$work/pg/pg.log"; exit 1; }
  database="host=127.0.0.1 port=$pg_port user=lumora dbname=postgres"
fi
[ -z "$database" ] && database="$work/bench.db"

mkdir -p "$work/content"
head -c 512 /dev/zero | tr '\0' 'x' > "$work/content/small.txt"
extra=()
[ -n "${LUMORA_WRK_DB_CONNECTIONS:-}" ] && extra+=("--db-connections=$LUMORA_WRK_DB_CONNECTIONS")
bases=()
for i in $(seq "$servers"); do
  # shellcheck disable=SC2046
  $(server_pin "$i") "$server" --port=0 --port-file="$work/port$i" --database="$database" --content="$work/content" \
    --log-file="$work/server$i.log" "${extra[@]}" &
  pids+=($!)
  for _ in $(seq 200); do [ -s "$work/port$i" ] && break; sleep 0.05; done
  [ -s "$work/port$i" ] || { echo "server $i did not start"; exit 1; }
  bases+=("http://127.0.0.1:$(cat "$work/port$i")")
done
base="${bases[0]}"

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

# Transaction ids: the wrk process (WRK_SHARD) and its thread keep theirs apart; each
# thread starts at another player, so that they do not go through the players in step.
cat > "$work/profile.lua" <<LUA
dofile("$work/players.lua")
local counter = 0
local index = 0
local shard = tonumber(os.getenv("WRK_SHARD") or "0")
function setup(thread)
  thread:set("offset", shard * 100000000000 + index * 1000000000)
  thread:set("first", (shard * 16 + index) * 61)
  index = index + 1
end
request = function()
  counter = counter + 1
  local p = players[((first + counter) % #players) + 1]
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
    "${rest[@]}" curl -s -o /dev/null -w '%{time_total}\n' -X POST "$base/user" -H 'Content-Type: application/json' -d "$body"
    sleep 0.1
  done | python3 -c 'import sys; t=sorted(float(x)*1000 for x in sys.stdin); print("login under load:       median %.1f ms, worst %.1f ms (%d logins)" % (t[len(t)//2], t[-1], len(t)))'
}

# CPU seconds (user + system) of the given processes and their children so far.
cpu_seconds() {
  local total=0 p
  for p in "$@"; do
    for q in "$p" $(pgrep -P "$p" || true); do
      [ -r "/proc/$q/stat" ] || continue
      total=$((total + $(awk '{print $14 + $15}' "/proc/$q/stat" 2>/dev/null || echo 0)))
    done
  done
  python3 -c "print($total / $(getconf CLK_TCK))"
}
pg_pids() { [ -n "$pg_data" ] && head -1 "$pg_data/postmaster.pid"; }

rate() { awk '/Requests\/sec/ {print $2}'; }
echo "lumora-server x$servers on ${bases[*]}, $backend, ${seconds}s per run, $connections connections, $threads wrk threads"
[ -n "$server_cores" ] && echo "cores: $server_cores for each server, ${rest[2]} for the database, wrk and the logins"
echo "machine: $(nproc) cores, load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
static_rate="$("${rest[@]}" wrk -t"$threads" -c"$connections" -d"${seconds}s" "$base/content/small.txt" | tee "$work/static.txt" | rate)"
login_latency > "$work/login.txt" &
login_pid=$!
server_cpu0="$(cpu_seconds "${pids[@]}")"
db_cpu0="$(cpu_seconds $(pg_pids))"
per=$((connections / servers))
per_threads=$(( (threads + servers - 1) / servers ))
wrk_pids=()
for i in $(seq "$servers"); do
  WRK_SHARD="$i" "${rest[@]}" wrk -t"$per_threads" -c"$per" -d"${seconds}s" -s "$work/profile.lua" "${bases[$((i - 1))]}/profile" \
    > "$work/profile$i.txt" &
  wrk_pids+=($!)
done
if [ -n "${LUMORA_WRK_PERF:-}" ]; then
  perf record -q -e cpu-clock -g -o "$LUMORA_WRK_PERF" -p "$(IFS=,; echo "${pids[*]}")" -- sleep "$((seconds - 1))" \
    >/dev/null 2>&1 || echo "perf record failed"
fi
wait "${wrk_pids[@]}"
server_cpu1="$(cpu_seconds "${pids[@]}")"
db_cpu1="$(cpu_seconds $(pg_pids))"
wait "$login_pid"
profile_rate=0
for i in $(seq "$servers"); do
  profile_rate="$(python3 -c "print('%.0f' % ($profile_rate + $(rate < "$work/profile$i.txt")))")"
done
ok="$(cat "$work"/server*.log | grep -c 'PROFILE__UPDATE OK' || true)"
refused="$(cat "$work"/server*.log | grep 'POST /profile' | grep -vc 'PROFILE__UPDATE OK' || true)"
echo "static 512-byte file:   $static_rate requests/s"
echo "PROFILE__UPDATE:        $profile_rate requests/s ($ok answered OK, $refused other)"
python3 -c "print('ratio record/static:   %.2f' % ($profile_rate / $static_rate))"
cat "$work/login.txt"
# the same logins as the server timed them (from reading the request to writing the answer)
grep -h 'USER__LOGIN' "$work"/server1.log | grep -o '[0-9]*us ' | tr -d 'us ' | python3 -c 'import sys
t=sorted(int(x)/1000 for x in sys.stdin if x.strip())
print("  of which in the server: median %.1f ms, worst %.1f ms" % (t[len(t)//2], t[-1]) if t else "  no login in the log")'
python3 - "$server_cpu0" "$server_cpu1" "$db_cpu0" "$db_cpu1" "$seconds" "$profile_rate" "$pg_data" <<'PY'
import sys
s0, s1, d0, d1, seconds, rate = map(float, sys.argv[1:7])
db = bool(sys.argv[7])
per = lambda cpu: cpu / (rate * seconds) * 1e6 if rate else 0
print("cores used by records:  servers %.1f, database %s" % ((s1 - s0) / seconds, "%.1f" % ((d1 - d0) / seconds) if db else "-"))
print("CPU per record:         servers %.0f us, database %s" % (per(s1 - s0), "%.0f us" % per(d1 - d0) if db else "-"))
PY
echo "load average after:     $(cut -d' ' -f1-3 /proc/loadavg)"
echo "--- wrk, static"; cat "$work/static.txt"
for i in $(seq "$servers"); do echo "--- wrk, PROFILE__UPDATE, server $i"; cat "$work/profile$i.txt"; done
