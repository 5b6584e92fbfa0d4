#!/usr/bin/env bash
# Builds the Debian package twice, from two fresh clones of the last commit in two different
# folders, one after the other, and compares the two packages byte for byte. When they differ,
# diffoscope shows where. Called by ./package.sh deb-twice [--arch arm64|armhf]; uncommitted
# changes are not in it. A package for ARM is cross-built in the same chroot both times.
# Each clone compiles everything itself (no ccache), so that nothing of the first build can
# reach the second: about ten minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_missing_packages "${PROGRAM_PACKAGES[@]}" "${DEB_PACKAGES[@]}" git diffoscope-minimal

work=$(mktemp -d "${TMPDIR:-/tmp}/diodenmatrix-twice.XXXXXX")
trap 'rm -rf "$work"' EXIT
first=$work/first
second=$work/a-second-folder/deeper
start=$SECONDS
lintian_status=0
for clone in "$first" "$second"; do
    git clone -q --no-hardlinks "$PWD" "$clone"
    echo "== Paket in / package in $clone"
    # A lintian complaint fails the run, but only after the comparison.
    (cd "$clone" && CCACHE_DISABLE=1 scripts/package-deb.sh "$@") || lintian_status=$?
    echo "   $((SECONDS - start)) s"
    sleep 2 # the second clone's files are younger than the first's
done
a=("$first"/dist/*.deb)
b=("$second"/dist/*.deb)
if cmp -s "${a[0]}" "${b[0]}"; then
    echo "Gleich / identical: $(basename "${a[0]}") $(sha256sum <"${a[0]}" | cut -c1-16)" \
        "($((SECONDS - start)) s)"
    exit "$lintian_status"
fi
echo "Die beiden Pakete unterscheiden sich / the two packages differ:" >&2
diffoscope --text - "${a[0]}" "${b[0]}" >&2 || true
exit 1
