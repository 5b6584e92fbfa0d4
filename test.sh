#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs every test through CTest; then a short
# run of each fuzz target (when clang is there) and the whole test suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_missing_packages
configure_and_build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

echo "== build and tests: ${SECONDS} s"

if command -v clang++ >/dev/null; then
    scripts/fuzz.sh 30
    echo "== fuzz runs: ${SECONDS} s"
else
    echo "clang++ not found: no fuzz runs" >&2
fi
scripts/sanitize.sh
echo "== sanitizer build and tests: ${SECONDS} s"
