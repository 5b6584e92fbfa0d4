#!/usr/bin/env bash
# bash completion_test.sh CLI COMPLETION SCRATCH
# The bash completion of diodenmatrix-cli: what it offers at typical places of a command line,
# that each command's options are exactly those its --help lists, and that the program takes
# every name the completion offers.
set -uo pipefail
cli=$(realpath "$1")
completion=$(realpath "$2")
scratch=$3
# shellcheck source=/dev/null
source "$completion"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The offers, sorted and on one line, for a command line whose last word is being completed.
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _diodenmatrix_cli
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

# Command line (the words, "" for the empty last one) | expected offers.
cases=(
    "diodenmatrix-cli ''|book decode export table"
    "diodenmatrix-cli t|table"
    "diodenmatrix-cli b|book"
    "diodenmatrix-cli --modus kf81 ''|book decode export table"
    "diodenmatrix-cli --zf = 1 ''|book decode export table"
    "diodenmatrix-cli --channels book ''|book decode export table"
    "diodenmatrix-cli 145 ''|"
    "diodenmatrix-cli -- ''|"
    "diodenmatrix-cli -- --|"
    "diodenmatrix-cli --modus ''|0 1 2 2m 70cm kf81 kf83"
    "diodenmatrix-cli --modus k|kf81 kf83"
    "diodenmatrix-cli --raster ''|0 1 12.5 20"
    "diodenmatrix-cli --modus kf81 --raster ''|0 1 5 6.25"
    "diodenmatrix-cli --modus = KF83 --raster ''|0 1 5 6.25"
    "diodenmatrix-cli table --modus 2 --raster ''|0 1 5 6.25"
    "diodenmatrix-cli --modus 2m export --raster ''|0 1 12.5 20"
    "diodenmatrix-cli --raster = ''|0 1 12.5 20"
    "diodenmatrix-cli --zf ''|0 1 10.7 21.4"
    "diodenmatrix-cli --relais -|-0.6 -4.6 -7.6 -9.8"
    "diodenmatrix-cli decode --relais ''|-0.6 -4.6 -7.6 -9.8 0 1 2 3 4 kein"
    "diodenmatrix-cli --separator ''|, ."
    "diodenmatrix-cli table --from ''|"
    "diodenmatrix-cli table --step 6|"
    "diodenmatrix-cli decode --j|--json"
    "diodenmatrix-cli table --c|--channels --columns --csv"
    "diodenmatrix-cli book --output b.pdf --c|--channels --columns"
    "diodenmatrix-cli --ver|--version"
    "diodenmatrix-cli export --output ''|F.PDF a.svg b.pdf c.png folder"
    "diodenmatrix-cli export --output f|folder"
    "diodenmatrix-cli book --output ''|F.PDF b.pdf folder"
    "diodenmatrix-cli --modus kf81 book --output = ''|F.PDF b.pdf folder"
    "diodenmatrix-cli book --output b.pdf --channels ''|G.CSV d.txt e.csv folder"
    "diodenmatrix-cli table --channels f|folder"
    "diodenmatrix-cli table --channels ''|G.CSV d.txt e.csv folder"
)
rm -rf "$scratch"
mkdir -p "$scratch/folder"
touch "$scratch/a.svg" "$scratch/b.pdf" "$scratch/c.png" "$scratch/d.txt" "$scratch/e.csv" \
    "$scratch/F.PDF" "$scratch/G.CSV" "$scratch/h.json"
cd "$scratch" || exit 1
for entry in "${cases[@]}"; do
    line=${entry%%|*}
    expected=${entry#*|}
    eval "words=($line)"
    got=$(offers "${words[@]}")
    [ "$got" = "$expected" ] || fail "$line: offers \"$got\", expected \"$expected\""
done

# Each command's options as its --help lists them, against what the completion offers.
for command in "" decode table export book; do
    help=$("$cli" $command --help) || fail "$command --help failed"
    listed=$(grep -oE '^  (-h, )?--[a-z]*' <<<"$help" | grep -oE -- '--[a-z]*' | LC_ALL=C sort |
        tr '\n' ' ' | sed 's/ $//')
    if [ -z "$command" ]; then
        offered=$(offers diodenmatrix-cli -)
    else
        offered=$(offers diodenmatrix-cli "$command" -)
    fi
    [ "$offered" = "$listed" ] ||
        fail "options of \"${command:-calculation}\": completion \"$offered\", --help \"$listed\""
done

# Every name offered for a radio option is one the program takes (exit 0, or 1 for a channel
# off the raster), in each mode for the raster.
accepts() {
    "$cli" "$@" -- 145 612 5 >/dev/null 2>&1
    local status=$?
    [ "$status" -le 1 ] || fail "diodenmatrix-cli $* -- 145 612 5: exit $status"
}
for modus in $(offers diodenmatrix-cli --modus ''); do
    accepts --modus "$modus"
    for raster in $(offers diodenmatrix-cli --modus "$modus" --raster ''); do
        accepts --modus "$modus" --raster "$raster"
    done
done
for zf in $(offers diodenmatrix-cli --zf ''); do accepts --zf "$zf"; done
for relais in $(offers diodenmatrix-cli --relais ''); do accepts --relais "$relais"; done
for separator in $(offers diodenmatrix-cli --separator ''); do accepts --separator "$separator"; done

[ "$failures" -eq 0 ] || exit 1
echo "completion: ${#cases[@]} command lines, 5 option lists, the names the program takes"
