#!/usr/bin/env bash
# The long versions of the crash-consistency harnesses, and fuzzing for a set time.
#   bash scripts/long-runs.sh [rounds] [seconds] [fuzz build folder] [seconds per fuzz target]
# rounds (default 1000) and seconds (default 3600) bound each kill harness; the harnesses
# print their figures (kills, rounds, records, the server's balance). With a build folder
# configured with clang and -DLUMORA_FUZZ=ON, each fuzz target then runs for the given time
# (default 600 s) from its committed corpus, and libFuzzer prints its executions.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-1000}"
seconds="${2:-3600}"
fuzz_build="${3:-}"
fuzz_seconds="${4:-600}"

bash "$root/scripts/build.sh"
tests="$root/build/tests/Classes/network/Classes_network_tests"
LUMORA_KILL_ROUNDS="$rounds" LUMORA_KILL_SECONDS="$seconds" \
  "$tests" --gtest_filter='RoomKill.*:ProfileStepKill.*' | grep -E '^(room kill harness|profile step kills)|OK|FAILED'

if [ -n "$fuzz_build" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  for target in $(find "$fuzz_build/fuzz" -maxdepth 2 -type f -name '*_fuzz' -perm -u+x | sort); do
    name="$(basename "$target" _fuzz)"
    corpus="$root/fuzz/$name/corpus"
    dict="$root/fuzz/$name/$name.dict"
    mkdir -p "$work/$name"
    args=(-max_total_time="$fuzz_seconds" -print_final_stats=1)
    [ -f "$dict" ] && args+=(-dict="$dict")
    echo "fuzzing $name for $fuzz_seconds s"
    "$target" "${args[@]}" "$work/$name" "$corpus" 2>&1 | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' || true
  done
fi
