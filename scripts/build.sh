#!/usr/bin/env bash
# scripts/build.sh run   - install what is missing, build, start Quorin
# scripts/build.sh test  - install what is missing, build, run every test
# scripts/build.sh sanitize - the tests again under AddressSanitizer and UBSan
# scripts/build.sh bench - build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
mode=${1:-run}
bash scripts/install-deps.sh

export CCACHE_BASEDIR=$ROOT
JOBS=$(nproc)

configure_build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

case "$mode" in
  run)
    configure_build build -DQUORIN_TESTS=OFF -DQUORIN_BENCH=OFF
    exec ./build/bin/quorin
    ;;
  test)
    configure_build build
    cd build && ctest --output-on-failure -j "$JOBS" --timeout 600
    ;;
  sanitize)
    configure_build build-asan -DQUORIN_SANITIZE=ON -DQUORIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$JOBS" --timeout 600
    ;;
  bench)
    configure_build build -DCMAKE_BUILD_TYPE=Release
    for b in build/bin/bench_*; do [ -x "$b" ] && "$b"; done
    ;;
  *) echo "usage: $0 run|test|sanitize|bench" >&2; exit 2 ;;
esac
