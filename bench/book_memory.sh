#!/usr/bin/env bash
# The channel book's memory: peak resident memory (/usr/bin/time -v) of a book of 10 channels
# and one of 10,000 (and any other counts given), with each book's pages, size and time. The
# book streams page by page, so the larger one must stay well under ten times the smaller.
#   bench/book_memory.sh [PROGRAM] [COUNT...]     (default: build/bin/diodenmatrix-cli 10 10000)
set -euo pipefail

cli=${1:-build/bin/diodenmatrix-cli}
shift || true
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(10 10000)
[ -x "$cli" ] || { echo "$cli fehlt: erst bauen (cmake --build build)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time fehlt (Debian-Paket time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%8s  %14s  %8s  %10s  %9s\n' Kanäle "Spitze RSS kB" Seiten "Größe kB" Sekunden
first_rss=
for count in "${counts[@]}"; do
    list="$work/list-$count.txt"
    # 2 m channels on the 12.5 kHz raster, 160 of them over and over, each with a name.
    awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) printf "%.4f Kanal%d\n", 144 + (i % 160) * 0.0125, i }' >"$list"
    book="$work/book-$count.pdf"
    /usr/bin/time -v "$cli" book --raster 12.5 --channels "$list" --output "$book" \
        >/dev/null 2>"$work/time.txt"
    rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
    elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$work/time.txt")
    seconds=$(awk -v t="$elapsed" 'BEGIN { n = split(t, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.1f", s }')
    pages=$(pdfinfo "$book" 2>/dev/null | awk '/^Pages:/ { print $2 }' || true)
    size=$(( $(stat -c %s "$book") / 1024 ))
    printf '%8s  %14s  %8s  %10s  %9s\n' "$count" "$rss" "${pages:-?}" "$size" "$seconds"
    first_rss=${first_rss:-$rss}
    last_rss=$rss
done

if [ ${#counts[@]} -gt 1 ]; then
    ratio=$(awk -v a="$last_rss" -v b="$first_rss" 'BEGIN { printf "%.2f", a / b }')
    echo "Verhältnis der Spitzen: $ratio"
    if awk -v r="$ratio" 'BEGIN { exit !(r >= 10) }'; then
        echo "Das große Buch braucht zehnmal so viel Speicher oder mehr: es streamt nicht." >&2
        exit 1
    fi
fi
