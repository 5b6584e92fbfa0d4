#!/usr/bin/env bash
# The channel book on a ham's whole path, for lists of 20, 200, 2,000 and 10,000 channels (or the
# counts given): writing it (seconds, peak resident memory), printing it through pdftops (the
# CUPS print path: seconds per page, beside the same for a single sheet that export writes, and
# whether pdftops complained), and opening its last page in poppler (pdftoppm: seconds, peak
# memory). A page of the book may cost the printer no more than a single sheet.
# Several programs are set side by side in one run, list by list, on the same lists:
#   bench/book_path.sh [--counts "20 200"] [PROGRAM...]   (default: build/bin/diodenmatrix-cli)
set -euo pipefail

counts=(20 200 2000 10000)
if [ "${1:-}" = --counts ]; then
    read -r -a counts <<<"$2"
    shift 2
fi
programs=("$@")
[ ${#programs[@]} -eq 0 ] && programs=(build/bin/diodenmatrix-cli)
for program in "${programs[@]}"; do
    [ -x "$program" ] || { echo "$program fehlt: erst bauen (cmake --build build)" >&2; exit 2; }
done
for tool in /usr/bin/time pdftops pdftoppm pdfinfo; do
    command -v "$tool" >/dev/null || { echo "$tool fehlt (Debian-Pakete time, poppler-utils)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure FILE COMMAND...: runs the command, its output away; leaves "seconds peak-kB" in FILE.
measure() {
    local file=$1
    shift
    /usr/bin/time -f '%e %M' -o "$file" "$@" >/dev/null 2>"$file.err"
}

# A single sheet's print cost per page, each program's own export, as the mean of 20 runs.
declare -A sheet_ms
for program in "${programs[@]}"; do
    "$program" export --raster 12.5 --output "$work/sheet.pdf" 145.6125 >/dev/null
    start=$(date +%s%N)
    for _ in $(seq 20); do pdftops "$work/sheet.pdf" "$work/sheet.ps" 2>/dev/null; done
    sheet_ms[$program]=$(( ($(date +%s%N) - start) / 20 / 1000000 ))
done

printf '%-44s %7s %6s %9s %9s %11s %11s %6s %9s %9s\n' Programm Kanäle Seiten "Schreiben" "RSS kB" \
    "pdftops/S." "Blatt/S." Fehler "letzte S." "RSS kB"
printf '%-44s %7s %6s %9s %9s %11s %11s %6s %9s %9s\n' "" "" "" s "" ms ms Zeilen s ""
for count in "${counts[@]}"; do
    # 2 m and 70 cm channels on the 12.5 kHz raster, each with a name, a quarter of them relays.
    list=$work/list-$count.txt
    awk -v n="$count" 'BEGIN {
        for (i = 0; i < n; i++) {
            if (i % 3 == 0) printf "%.4f DB0K%d\n", 430 + (i % 150) * 0.0125, i % 100
            else printf "%.4f Kanal %d\n", 144 + (i % 160) * 0.0125, i
        }
    }' >"$list"
    for program in "${programs[@]}"; do
        book=$work/book.pdf
        rm -f "$book"
        measure "$work/write" "$program" book --raster 12.5 --channels "$list" --output "$book"
        read -r write_s write_kb <"$work/write"
        pages=$(pdfinfo "$book" | awk '/^Pages:/ { print $2 }')
        start=$(date +%s%N)
        pdftops "$book" "$work/book.ps" 2>"$work/pdftops.err" || true
        print_ms=$(awk -v ns=$(( $(date +%s%N) - start )) -v p="$pages" 'BEGIN { printf "%.1f", ns / 1e6 / p }')
        errors=$(wc -l <"$work/pdftops.err")
        measure "$work/open" pdftoppm -f "$pages" -l "$pages" -r 72 "$book" "$work/last"
        read -r open_s open_kb <"$work/open"
        label=$program
        [ ${#label} -gt 44 ] && label=…${label: -43}
        printf '%-44s %7s %6s %9s %9s %11s %11s %6s %9s %9s\n' "$label" "$count" "$pages" \
            "$write_s" "$write_kb" "$print_ms" "${sheet_ms[$program]}" "$errors" "$open_s" "$open_kb"
    done
done
