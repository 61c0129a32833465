#!/usr/bin/env bash
# Runs the test suite of a sanitizer build (-DLUMORA_SANITIZE=...) with the options each
# sanitizer needs. Usage: tests/sanitizers/ctest.sh BUILD_DIR [ctest arguments...]
#
# Tests that host the VM: label "jvm", and "window" (the window program starts the VM).
# address,undefined: every undefined-behaviour report fails its test; the VM's tests run with
#   handle_segv=0 (the VM uses SIGSEGV itself) and without the leak check (the VM's own
#   allocations live until exit; cmake/JvmSanitizerDefaults.cpp).
# thread: with the suppressions of tsan.supp; the VM's tests are left out. The VM's locks
#   and its compiled Java code are not instrumented, so every access the VM orders for us
#   would be reported as a race.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [ctest arguments...]}" && pwd)  # the tests run in other folders
shift
here=$(cd "$(dirname "$0")" && pwd)
sanitize=$(sed -n 's/^LUMORA_SANITIZE:[A-Z]*=//p' "$build/CMakeCache.txt")
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
vm='jvm|window'
# Every report goes to a file here, also those of the programs the tests start (the reference
# server, the headless runner), whose standard error the tests do not always read.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
status=0
case "$sanitize" in
  *address*)
    asan="log_path=$reports/asan"
    export ASAN_OPTIONS="$asan:detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
    ctest --test-dir "$build" -j "$jobs" --output-on-failure -LE "$vm" "$@" || status=$?
    ASAN_OPTIONS="$asan:handle_segv=0:detect_leaks=0" \
      ctest --test-dir "$build" -j "$jobs" --output-on-failure -L "$vm" "$@" || status=$?
    ;;
  *thread*)
    export TSAN_OPTIONS="log_path=$reports/tsan:second_deadlock_stack=1:suppressions=$here/tsan.supp"
    ctest --test-dir "$build" -j "$jobs" --output-on-failure -LE "$vm" "$@" || status=$?
    ;;
  *)
    echo "$build is not a sanitizer build (LUMORA_SANITIZE is empty)" >&2
    exit 2
    ;;
esac
if [ -n "$(ls -A "$reports")" ]; then
  for f in "$reports"/*; do
    echo "== $f"
    cat "$f"
  done
  echo "sanitizer reports: $(ls "$reports" | wc -l) (in $reports)" >&2
  status=1
fi
exit $status
