#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs
# every test through CTest (the window tests on the offscreen platform). Any report fails it.
#   scripts/sanitize.sh [build|test]     default: both, one after the other
set -euo pipefail
cd "$(dirname "$0")/.."

step=${1:-all}
case "$step" in
    all | build | test) ;;
    *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac
dir=${ASAN_BUILD_DIR:-build-asan}

if [ "$step" = all ] || [ "$step" = build ]; then
    # Unoptimised for a quick build; -g1 keeps the line tables the reports need and builds a
    # third faster than full debug information. The benchmarks are not run here.
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DBUILD_TESTING=ON -DDIODENMATRIX_BENCHMARKS=OFF -DDIODENMATRIX_SANITIZE=ON >/dev/null
    cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
fi

if [ "$step" = all ] || [ "$step" = test ]; then
    export QT_QPA_PLATFORM=offscreen
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    ctest --test-dir "$dir" --output-on-failure --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
fi
