#!/usr/bin/env bash
# A cross-built command line against this machine's: the same command lines, the same bytes
# on standard output and error and the same exit code. The lines are the worked examples of
# the code words and the pins, inputs where a plain double would give other transmit or
# receive values (the 64-bit 1.6 and shifts), the window's start values, input errors, reading
# a socket back, and whole bands in every mode, raster and shift.
#   scripts/cross-check.sh run CLI DIR [EMULATOR]   writes DIR/<n> for each line
#   scripts/cross-check.sh compare DIR DIR          the two folders must be equal
# scripts/package-deb.sh --arch runs it for the package's command line under qemu.
set -euo pipefail

command_lines() {
    cat <<'EOF'
--raster 12.5 -- 145 612 5
--raster 20 -- 145 620 0
--raster 12.5 --relais -7.6 -- 433 500 0
--raster 20 -- 10 0 0
--modus kf81 --raster 6.25 --zf 10.7 -- 29 6 25
--modus kf83 --raster 5 --relais -9.8 -- 84 15 0
--raster 20 -- 145 625 0
--json --modus kf81 --raster 6.25 --relais -0.6 357.3875
--json --modus kf83 --raster 6.25 --zf 10.7 --relais -9.8 454.55
--json --modus kf81 --raster 6.25 --zf 10.7 --relais -4.6 43.225
--json --modus kf83 --raster 6.25 --relais -7.6 415.30625
--json -- 144 0 0
--separator . --json --raster 12.5 --relais -0.6 145.6125
-- 145 612 x
--modus 7 145.6125
decode 11xx212331x2131x
decode --modus kf81 --zf 10.7 11x3xxx311x3231x
table --raster 12.5 --from 144 --to 146
table --raster 20 --relais -0.6 --from 144 --to 146
table --raster 12.5 --relais -7.6 --from 430 --to 440
table --modus kf81 --raster 6.25 --zf 10.7 --relais -4.6 --from 0 --to 50
table --modus kf83 --raster 6.25 --relais -9.8 --from 400 --to 470
table --modus kf83 --raster 5 --relais -7.6 --from 80 --to 90
EOF
}

case "${1:-}" in
run)
    cli=$2 out=$3 emulator=${4:-}
    mkdir -p "$out"
    n=0
    while read -r line; do
        n=$((n + 1))
        # shellcheck disable=SC2086 # each line is the words of one command line
        set -- $line
        {
            echo "\$ diodenmatrix-cli $line"
            status=0
            LC_ALL=C.UTF-8 $emulator "$cli" "$@" 2>&1 || status=$?
            echo "exit $status"
        } >"$out/$n"
    done < <(command_lines)
    ;;
compare)
    if diff -r "$2" "$3" >&2; then
        echo "Befehlszeile gleich / command line identical: $(ls "$2" | wc -l) Aufrufe / calls"
    else
        echo "Die Befehlszeilen unterscheiden sich / the command lines differ" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: $0 run CLI DIR [EMULATOR] | compare DIR DIR" >&2
    exit 2
    ;;
esac
