#!/usr/bin/env bash
# bash package_test.sh CPACK BUILD_DIR SCRATCH VERSION COMPLETION [EMULATOR]
# Packs this build's Debian package with cpack and checks it: control fields, owners and
# rights, the files a user expects, stripped programs (the window still carrying its version
# note), the installed command line running, manual pages that render, and no lintian error.
set -uo pipefail
cpack=$1
build=$2
scratch=$3
version=$4
completion=$5
emulator=${6:-} # runs the programs of a build for another CPU (qemu-user)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack" >&2
    exit 1
fi
debs=("$scratch"/diodenmatrix_"${version}"_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; ls "$scratch" >&2; exit 1; }
# The package is for the CPU its programs are for, which its name says too.
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$deb" = "$scratch/diodenmatrix_${version}_$arch.deb" ] || fail "$deb for $arch"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = diodenmatrix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = hamradio ] || fail "Section: $(field Section)"
[[ $(field Maintainer) == *\<*@*\> ]] || fail "Maintainer: $(field Maintainer)"
# From dpkg-shlibdeps: the Qt libraries and the C library, with versions.
for library in libqt6widgets6 libqt6printsupport6 libqt6svg6 libc6; do
    [[ $(field Depends) =~ (^|, )$library(:any)?\ \(\>= ]] ||
        fail "Depends lacks $library: $(field Depends)"
done
# Qt's public API only: no pin to the very Qt it was built with, which a Qt upgrade breaks.
[[ $(field Depends) == *qt6-base-abi* ]] && fail "Depends pins Qt's private ABI: $(field Depends)"

# Every entry owned by root, nothing writable but by its owner, everything under /usr.
while read -r mode owner _ _ _ path _; do
    [ "$owner" = root/root ] || fail "$path owned by $owner"
    [[ ${mode:5:1} == - && ${mode:8:1} == - ]] || fail "$path: $mode"
    [[ $path == ./ || $path == ./usr/* ]] || fail "$path outside /usr"
done < <(dpkg-deb -c "$deb")

root=$scratch/root
dpkg-deb -x "$deb" "$root"
id=org.example.qx4zr.diodenmatrix
for file in usr/bin/diodenmatrix usr/bin/diodenmatrix-cli \
    usr/share/man/man1/diodenmatrix.1.gz usr/share/man/man1/diodenmatrix-cli.1.gz \
    usr/share/bash-completion/completions/diodenmatrix-cli \
    usr/share/applications/$id.desktop usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/metainfo/$id.metainfo.xml \
    usr/share/doc/diodenmatrix/copyright usr/share/doc/diodenmatrix/changelog.gz; do
    [ -f "$root/$file" ] || fail "not in the package: /$file"
done

# The icon in every size of the theme.
for size in 16 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [[ $(file -b "$icon" 2>&1) == "PNG image data, $size x $size,"* ]] ||
        fail "icon ${size}x$size: $(file -b "$icon" 2>&1)"
done

declare -A machines=([amd64]="x86-64" [arm64]="ARM aarch64" [armhf]="ARM, EABI5")
for program in diodenmatrix diodenmatrix-cli; do
    [[ $(file -b "$root/usr/bin/$program") == *", ${machines[$arch]:-?}"* ]] ||
        fail "$program is no $arch program: $(file -b "$root/usr/bin/$program")"
done

# Stripped and executable; the window still carries the version note its About dialog reads.
for program in diodenmatrix diodenmatrix-cli; do
    binary=$root/usr/bin/$program
    [ -x "$binary" ] || fail "$program not executable"
    readelf -S "$binary" | grep -qE '\.symtab|\.debug_|\.comment' && fail "$program not stripped"
done
# The window's printing and plan files: a module where the window looks for it, stripped; the
# window itself starts without Qt's print support and Qt Svg.
# (The path is a Qt string literal, UTF-16 in the program.)
module=$(strings -e l "$root/usr/bin/diodenmatrix" | grep -m1 'diodenmatrix-output\.so$')
if [ -z "$module" ]; then
    fail "diodenmatrix names no output module"
elif [ ! -f "$root/usr/bin/$module" ]; then
    fail "output module not at usr/bin/$module"
else
    readelf -S "$root/usr/bin/$module" | grep -qE '\.symtab|\.debug_|\.comment' &&
        fail "output module not stripped"
fi
readelf -d "$root/usr/bin/diodenmatrix" | grep -E 'NEEDED.*(PrintSupport|Svg)' &&
    fail "diodenmatrix links Qt's print support or Qt Svg"
# No program imports a symbol of Qt's private API, which holds only for the Qt it was built with.
for program in usr/bin/diodenmatrix usr/bin/diodenmatrix-cli "usr/bin/$module"; do
    readelf --dyn-syms -W "$root/$program" | grep -q Qt_6_PRIVATE_API &&
        fail "$program imports private Qt API"
done
readelf -n "$root/usr/bin/diodenmatrix" | grep -qF "\"version\":\"$version\"" ||
    fail "diodenmatrix: version note lost"

# The installed command line runs on the system's libraries.
out=$($emulator "$root/usr/bin/diodenmatrix-cli" --version) || fail "diodenmatrix-cli --version failed"
[[ $out == *"$version"* ]] || fail "diodenmatrix-cli --version: $out"
out=$($emulator "$root/usr/bin/diodenmatrix-cli" --modus 0 --raster 0 --separator , -- 145 612 5) ||
    fail "installed diodenmatrix-cli: exit $?"
[[ $out == *x011101000110001* ]] || fail "installed diodenmatrix-cli computes: $out"

# The menu entry starts the installed program and names the installed icon.
desktop=$root/usr/share/applications/$id.desktop
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not in /usr/bin"
grep -qx "Icon=$id" "$desktop" || fail "Icon= does not name $id"

# Manual pages: gzip intact, the version, German and English text, and man renders them
# without a warning.
for page in diodenmatrix diodenmatrix-cli; do
    file=$root/usr/share/man/man1/$page.1.gz
    gzip -t "$file" || fail "$page.1.gz is no gzip file"
    text=$(zcat "$file")
    [[ $text == *"$version"* ]] || fail "$page.1 lacks the version"
    [[ $text == *ENGLISH* && $text == *Kodiersockel* ]] || fail "$page.1 lacks German or English"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done
# Every option of the five --help texts is in the command line's page.
cli_page=$(zcat "$root/usr/share/man/man1/diodenmatrix-cli.1.gz")
for command in "" decode table export book; do
    for option in $($emulator "$root/usr/bin/diodenmatrix-cli" $command --help |
        grep -oE '^  (-h, )?--[a-z]+' | grep -oE -- '--[a-z]+'); do
        [[ $cli_page == *"\\-\\-${option#--}"* ]] ||
            fail "diodenmatrix-cli.1 lacks $option of \"$command --help\""
    done
done

# The changelog's newest entry is this version; the copyright file is machine-readable.
head=$(zcat "$root/usr/share/doc/diodenmatrix/changelog.gz" | head -1)
[ "$head" = "diodenmatrix ($version) unstable; urgency=medium" ] || fail "changelog: $head"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/diodenmatrix/copyright" || fail "copyright: no DEP-5 Format line"
cmp -s "$completion" "$root/usr/share/bash-completion/completions/diodenmatrix-cli" ||
    fail "the packaged completion differs from $completion"

# lintian: no error and no warning.
if ! lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
    cat "$scratch/lintian.log" >&2
    fail "lintian reports errors or warnings"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
