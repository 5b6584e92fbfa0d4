#!/usr/bin/env bash
# Installs what the program needs, builds the window and the command line in build/ and starts
# the window. No tests: ./test.sh builds and runs those.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_missing_packages "${PROGRAM_PACKAGES[@]}"
configure build
cmake --build build --parallel "$(build_jobs)" --target diodenmatrix diodenmatrix-cli

# Without any display the toolkit would only fail with a message of its own.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'EOF'
Keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).
Das Fenster läuft auch ohne Bildschirm unter Xvfb:  xvfb-run -a ./run.sh
Die Berechnung gibt es auch auf der Kommandozeile: build/bin/diodenmatrix-cli

No graphical display found (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run the window under Xvfb:                   xvfb-run -a ./run.sh
Or use the command line for the calculation: build/bin/diodenmatrix-cli
EOF
    exit 1
fi
exec build/bin/diodenmatrix "$@"
