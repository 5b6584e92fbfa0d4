#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs
# every test through CTest (the window tests on the offscreen platform). Any report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${ASAN_BUILD_DIR:-build-asan}
# Unoptimised for a quick build; -g1 keeps the line tables the reports need and builds a third
# faster than full debug information.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DDIODENMATRIX_SANITIZE=ON >/dev/null
cmake --build "$dir" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
