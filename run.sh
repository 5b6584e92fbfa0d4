#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_missing_packages
configure_and_build build
# Until the window exists: the calculation for the window's start values.
exec build/bin/diodenmatrix-cli "$@"
