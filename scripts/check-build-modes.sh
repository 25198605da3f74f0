#!/usr/bin/env bash
# The modes of scripts/build.sh one after the other in this clone, in the
# order run, test, bench, test: each must do what it says whatever ran before
# it. Fails at the first mode that does not.
#
# - run: Quorin starts (offscreen, with settings of its own) with ovrin-sim
#   built beside it, and ends with status 0 on SIGTERM once it runs.
# - test: the README's test command; a run that finds no test fails.
# - bench: one quick benchmark (bench_compare), so that the check neither
#   takes long nor fails on the timing of a busy machine; its verdict and the
#   summary are printed.
set -euo pipefail
cd "$(dirname "$0")/.."

step() { echo "=== check-build-modes: $*"; }
fail() { echo "=== check-build-modes: FAILED: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

step "run"
mkdir -p "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
ready="$scratch/quorin-ready"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" \
  QUORIN_READY_FILE="$ready" bash scripts/build.sh run &
pid=$!
# build.sh builds, then becomes Quorin (exec). Quorin writes the file named by
# QUORIN_READY_FILE once its window is up and it handles SIGTERM.
deadline=$((SECONDS + 1800))
until [ -e "$ready" ]; do
  kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "run ended before Quorin said it was ready"; }
  [ "$SECONDS" -lt "$deadline" ] || { kill "$pid"; fail "Quorin did not start within 30 minutes"; }
  sleep 0.5
done
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "Quorin ended with status $rc on SIGTERM"
[ -x build/bin/ovrin-sim ] || fail "run did not build build/bin/ovrin-sim"

# A test run must run tests, not merely end with status 0.
run_tests() {
  bash scripts/build.sh test | tee "$scratch/test.log"
  grep -Eq "100% tests passed, 0 tests failed out of [1-9]" "$scratch/test.log" || fail "test ran no tests"
}

step "test"
run_tests

step "bench bench_compare"
bash scripts/build.sh bench bench_compare | tee "$scratch/bench.log"
grep -q "=== bench_compare: passed" "$scratch/bench.log" || fail "bench printed no verdict for bench_compare"
grep -q "=== Summary: 1 of 1 benchmarks passed" "$scratch/bench.log" || fail "bench printed no summary"

step "test (again)"
run_tests

step "all modes did what they say"
