#!/usr/bin/env bash
# scripts/build.sh run      - install what is missing, build Quorin and the
#                             simulated scanner ovrin-sim, start Quorin
# scripts/build.sh test     - install what is missing, build, run every test
# scripts/build.sh sanitize - the tests again under AddressSanitizer and UBSan
# scripts/build.sh bench [NAME...]
#                           - build and run the benchmarks (all, or the named
#                             ones such as bench_compare), each to its end,
#                             with each one's verdict and a summary; exits 1
#                             when any fell short
#
# run, test and bench share the folder build/ and one set of options, which
# every mode sets in full: the modes work in any order, and a change of mode
# rebuilds nothing (each builds the targets it needs). sanitize builds apart,
# in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

usage() { echo "usage: $0 run|test|sanitize|bench [NAME...]" >&2; exit 2; }

mode=${1:-run}
[ $# -gt 0 ] && shift
case "$mode" in
  run|test|sanitize) [ $# -eq 0 ] || usage ;;
  bench) ;;
  *) usage ;;
esac

# Every benchmark is bench/<name>.cpp; the names given must be among them.
benchmarks=()
if [ "$mode" = bench ]; then
  all=()
  for src in bench/bench_*.cpp; do
    all+=("$(basename "$src" .cpp)")
  done
  if [ $# -eq 0 ]; then
    benchmarks=("${all[@]}")
  else
    for name in "$@"; do
      if [[ ! " ${all[*]} " == *" $name "* ]]; then
        echo "$0: no benchmark \"$name\" (there are: ${all[*]})" >&2
        exit 2
      fi
      benchmarks+=("$name")
    done
  fi
fi

bash scripts/install-deps.sh

export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
JOBS=$(nproc)
# The options of build/: optimised with debug information, tests, the
# simulated scanner and the benchmarks all configured.
SHARED_OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORIN_TESTS=ON -DQUORIN_BENCH=ON -DQUORIN_SANITIZE=OFF)

configure() { # dir, cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

# Each benchmark runs to its end (one that has not ended after 15 minutes is
# stopped, with whatever it started); its exit status is its verdict.
run_benchmarks() {
  local limit=900 name rc verdict failed=0
  local -a summary=()
  for name in "${benchmarks[@]}"; do
    echo "=== $name"
    rc=0
    timeout --kill-after=30 "$limit" stdbuf -oL "build/bin/$name" || rc=$?
    case $rc in
      0) verdict="passed" ;;
      124|137) verdict="FELL SHORT: no end within $limit s"; failed=$((failed + 1)) ;;
      *) verdict="FELL SHORT (exit status $rc)"; failed=$((failed + 1)) ;;
    esac
    echo "=== $name: $verdict"
    summary+=("$(printf '  %-22s %s' "$name" "$verdict")")
  done
  echo "=== Summary: $(( ${#benchmarks[@]} - failed )) of ${#benchmarks[@]} benchmarks passed, $failed fell short"
  printf '%s\n' "${summary[@]}"
  [ "$failed" -eq 0 ]
}

case "$mode" in
  run)
    configure build "${SHARED_OPTIONS[@]}"
    cmake --build build -j "$JOBS" --target quorin ovrin-sim
    exec ./build/bin/quorin
    ;;
  test)
    configure build "${SHARED_OPTIONS[@]}"
    cmake --build build -j "$JOBS"
    cd build && ctest --no-tests=error --output-on-failure -j "$JOBS" --timeout 600
    ;;
  sanitize)
    configure build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORIN_TESTS=ON -DQUORIN_BENCH=OFF -DQUORIN_SANITIZE=ON
    cmake --build build-asan -j "$JOBS"
    cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --no-tests=error --output-on-failure -j "$JOBS" --timeout 600
    ;;
  bench)
    configure build "${SHARED_OPTIONS[@]}"
    cmake --build build -j "$JOBS" --target "${benchmarks[@]}"
    run_benchmarks
    ;;
esac
