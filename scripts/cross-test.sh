#!/usr/bin/env bash
# The test suite cross-built for 64-bit ARM in the chroot of scripts/cross.sh (build-arm64/)
# and run there under qemu-user, every test; and the calculation's tests for 32-bit ARM
# (build-armhf/), where long double is a plain double, the same way. Called by test.sh; makes
# the chroot when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source scripts/cross.sh

if [ -z "${DIODENMATRIX_CROSS_CHROOT:-}" ]; then
    cross_ensure
    exec_status=0
    cross_run scripts/cross-test.sh || exec_status=$?
    exit "$exec_status"
fi

export QT_QPA_PLATFORM=offscreen
cross_configure build-arm64 arm64 -DBUILD_TESTING=ON -DDIODENMATRIX_BENCHMARKS=OFF
cmake --build build-arm64 --parallel "$(build_jobs)" >/dev/null
# A test that fails once is run again: under qemu-user on a busy machine a test program now and
# then fails to start at all (seen as a failure after 0.00 s); a fault of ours fails both runs.
ctest --test-dir build-arm64 --output-on-failure --parallel "$(nproc)" --repeat until-pass:2

cross_configure build-armhf armhf -DBUILD_TESTING=ON -DDIODENMATRIX_BENCHMARKS=OFF
cmake --build build-armhf/tests/matrix --parallel "$(build_jobs)" >/dev/null
# The German C locale case needs build-armhf/'s locale fixture, which only the whole suite has.
ctest --test-dir build-armhf/tests/matrix --output-on-failure -E german_locale
