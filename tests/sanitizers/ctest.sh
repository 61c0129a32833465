#!/usr/bin/env bash
# Runs the test suite of a sanitizer build (-DLUMORA_SANITIZE=...) with the options each
# sanitizer needs. Usage: tests/sanitizers/ctest.sh BUILD_DIR [ctest arguments...]
#
# address,undefined: every undefined-behaviour report fails its test; the JVM tests (label
#   "jvm") run with handle_segv=0 (the VM uses SIGSEGV itself) and without the leak check
#   (the VM's own allocations live until exit; tests/java/support/SanitizerDefaults.cpp).
# thread: with the suppressions of tsan.supp; the JVM tests are left out. The VM's locks
#   and its compiled Java code are not instrumented, so every access the VM orders for us
#   would be reported as a race.
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [ctest arguments...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
sanitize=$(sed -n 's/^LUMORA_SANITIZE:[A-Z]*=//p' "$build/CMakeCache.txt")
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
case "$sanitize" in
  *address*)
    export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
    status=0
    ctest --test-dir "$build" -j "$jobs" --output-on-failure -LE jvm "$@" || status=$?
    ASAN_OPTIONS="handle_segv=0:detect_leaks=0" \
      ctest --test-dir "$build" -j "$jobs" --output-on-failure -L jvm "$@" || status=$?
    exit $status
    ;;
  *thread*)
    export TSAN_OPTIONS="second_deadlock_stack=1:suppressions=$here/tsan.supp"
    exec ctest --test-dir "$build" -j "$jobs" --output-on-failure -LE jvm "$@"
    ;;
  *)
    echo "$build is not a sanitizer build (LUMORA_SANITIZE is empty)" >&2
    exit 2
    ;;
esac
