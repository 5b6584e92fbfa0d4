#!/usr/bin/env bash
# Cross-building for the Raspberry Pi's CPUs (arm64, armhf) in a Debian 12 chroot that this
# script makes once with debootstrap and keeps under ~/.cache/diodenmatrix/: in it the two
# CPUs' Qt through multiarch and Debian's cross compilers, and qemu-user for the tests. The
# build machine itself gains nothing but debootstrap: its own dpkg knows no other CPU.
# Sourced by scripts/package-deb.sh and test.sh (after scripts/setup.sh).

CROSS_ARCHES=(arm64 armhf)
CROSS_HOST_PACKAGES=(debootstrap util-linux)
CROSS_SUITE=bookworm
CROSS_MIRROR=${CROSS_MIRROR:-http://deb.debian.org/debian}

# Inside the chroot: the build machine's tools, and per CPU the compilers and the libraries
# the programs and their tests link (the tests' child programs that are no part of this build,
# such as pdfinfo, run as the build machine's own).
cross_packages() {
    local packages=(
        cmake make pkg-config ccache dpkg-dev file python3 qt6-base-dev-tools
        qemu-user-static locales poppler-utils desktop-file-utils appstream time
        fonts-liberation fonts-dejavu-core qt6-translations-l10n
        xvfb xauth x11-utils lintian man-db
    )
    local arch
    for arch in "${CROSS_ARCHES[@]}"; do
        packages+=(
            "crossbuild-essential-$arch"
            "qt6-base-dev:$arch" "qt6-svg-dev:$arch"
            "libgl-dev:$arch" "libgtest-dev:$arch"
        )
    done
    echo "${packages[@]}"
}

cross_root() {
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/diodenmatrix/$CROSS_SUITE-cross"
}

# The GNU triplet of a Debian CPU name; fails for one this project does not build for.
cross_triplet() {
    case $1 in
    arm64) echo aarch64-linux-gnu ;;
    armhf) echo arm-linux-gnueabihf ;;
    *)
        echo "Unbekannte Architektur / unknown architecture: $1 (arm64 oder/or armhf)" >&2
        return 2
        ;;
    esac
}

# The qemu-user program that runs a CPU's programs.
cross_qemu() {
    case $1 in
    arm64) echo qemu-aarch64-static ;;
    armhf) echo qemu-arm-static ;;
    esac
}

cross_need_root() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "Der Chroot braucht root / the chroot needs root: sudo $0 ..." >&2
        exit 1
    fi
}

# cross_ensure: makes the chroot when it is missing and installs what its package list lacks.
# Several builds may ask at once: one makes it, the others wait.
cross_ensure() {
    cross_need_root
    install_missing_packages "${CROSS_HOST_PACKAGES[@]}"
    local root wanted
    root=$(cross_root)
    mkdir -p "$(dirname "$root")"
    wanted=$(cross_packages)
    (
        flock 9
        if [ ! -f "$root/.bootstrapped" ]; then
            local start=$SECONDS
            echo "== Chroot $root (debootstrap $CROSS_SUITE)"
            rm -rf "$root"
            debootstrap --variant=minbase "$CROSS_SUITE" "$root" "$CROSS_MIRROR" >"$root.log" 2>&1 ||
                {
                    cat "$root.log" >&2
                    exit 1
                }
            cat >"$root/etc/apt/sources.list" <<EOF
deb $CROSS_MIRROR $CROSS_SUITE main
deb $CROSS_MIRROR $CROSS_SUITE-updates main
deb http://deb.debian.org/debian-security $CROSS_SUITE-security main
EOF
            local arch
            for arch in "${CROSS_ARCHES[@]}"; do
                chroot "$root" dpkg --add-architecture "$arch"
            done
            touch "$root/.bootstrapped"
            echo "   debootstrap: $((SECONDS - start)) s"
        fi
        if [ "$(cat "$root/.packages" 2>/dev/null)" != "$wanted" ]; then
            local start=$SECONDS
            echo "== Pakete im Chroot / packages in the chroot"
            # shellcheck disable=SC2086 # one word per package
            cross_run_in "$root" / sh -c "apt-get update -qq &&
                apt-get install -y -qq --no-install-recommends $wanted >/dev/null &&
                apt-get clean" ||
                exit 1
            echo "$wanted" >"$root/.packages"
            echo "   apt-get: $((SECONDS - start)) s"
        fi
    ) 9>"$root.lock"
}

# cross_run_in ROOT DIR COMMAND...: COMMAND in the chroot ROOT, in DIR, which is the same folder
# as outside (bound into the chroot at its own path). The mounts live in a mount namespace of
# their own and vanish with the command.
cross_run_in() {
    local root=$1 dir=$2
    shift 2
    DEBIAN_FRONTEND=noninteractive DIODENMATRIX_CROSS_CHROOT=1 \
        unshare --mount --propagation private sh -euc '
        root=$1 dir=$2
        shift 2
        mount --bind /proc "$root/proc"
        mount --bind /dev "$root/dev"
        if [ "$dir" != / ]; then
            mkdir -p "$root$dir"
            mount --bind "$dir" "$root$dir"
        fi
        exec chroot "$root" sh -c "cd \"\$1\" && shift && exec \"\$@\"" sh "$dir" "$@"
    ' sh "$root" "$dir" "$@"
}

# cross_run COMMAND...: COMMAND in the chroot, in the current folder.
cross_run() {
    cross_run_in "$(cross_root)" "$PWD" "$@"
}

# cross_configure DIR ARCH [CMAKE ARGUMENTS...], inside the chroot: a build for ARCH.
cross_configure() {
    local dir=$1 arch=$2
    shift 2
    cross_triplet "$arch" >/dev/null
    configure "$dir" "-DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/linux-$arch.cmake" "$@"
}
