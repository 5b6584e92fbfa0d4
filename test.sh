#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_missing_packages
configure_and_build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
