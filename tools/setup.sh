#!/usr/bin/env bash
# Installs everything the builds, tests and demo need on Debian 12, and makes the x86_64 build
# tree's Wine prefix (not with --no-prefix: the test command makes its prefixes while it builds).
# Safe to run again.
set -euo pipefail
make_prefix=1
[ "${1:-}" = "--no-prefix" ] && make_prefix=0
# The grep and sed below parse tool output: C rules, also under a Turkish locale.
export LC_ALL=C

packages=(
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 xvfb xauth locales
  cmake ninja-build g++ pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev libssl-dev
  clang libclang-rt-14-dev ccache zlib1g-dev libz-mingw-w64-dev
  # The example clients' test: Python 3, and the C# client built with Mono's compiler; Windows-1254
  # is in Mono's Middle East code pages.
  python3 mono-mcs mono-runtime libmono-i18n-mideast4.0-cil
  # The metrics test: Debian's node_exporter reads the program's textfile.
  prometheus-node-exporter
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# node_exporter is for the metrics test, which runs its own on a free port of 127.0.0.1. Where
# systemd runs, the package's service would hold port 9100: it is stopped and kept off.
if [ -d /run/systemd/system ] && systemctl is-enabled --quiet prometheus-node-exporter.service 2>/dev/null; then
  systemctl disable --now prometheus-node-exporter.service >/dev/null 2>&1 || true
fi

# The i686 build runs under 32-bit Wine. These kernels cannot start 32-bit x86 programs, so
# 32-bit ELF files go through qemu's user-mode emulator (binfmt_misc, with the F flag so the
# emulator is opened once and works inside any mount namespace).
fail() {
  echo "setup: $*" >&2
  exit 1
}

binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  mount -t binfmt_misc binfmt_misc "$binfmt" ||
    fail "cannot mount binfmt_misc on $binfmt (needs root and a kernel with binfmt_misc)"
fi
[ -e "$binfmt/status" ] && [ "$(cat "$binfmt/status")" = enabled ] || echo 1 > "$binfmt/status" ||
  fail "binfmt_misc is mounted but cannot be enabled"

qemu=/usr/bin/qemu-i386-static
if [ ! -x "$qemu" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends qemu-user-static || fail "cannot install qemu-user-static"
fi

# An entry for 32-bit x86 may already exist (binfmt-support, systemd-binfmt); it must be enabled
# and use this emulator, else it is replaced.
entry="$binfmt/qemu-i386"
if [ -e "$entry" ] && ! { grep -qx enabled "$entry" && grep -qx "interpreter $qemu" "$entry"; }; then
  echo -1 > "$entry" || fail "cannot remove the stale binfmt_misc entry $entry"
fi
if [ ! -e "$entry" ]; then
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
    > "$binfmt/register" || fail "cannot register $qemu for 32-bit x86 programs in $binfmt/register"
fi
grep -qx enabled "$entry" 2>/dev/null || fail "the binfmt_misc entry $entry is not enabled"

# 32-bit Wine from Debian's i386 architecture. /usr/lib/wine/wine is then the 32-bit loader;
# the 64-bit side keeps calling /usr/lib/wine/wine64 by its full name.
if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386 ||
    fail "cannot add the i386 architecture to dpkg"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || fail "apt-get update failed after adding i386"
  apt-get install -y -qq --no-install-recommends wine32:i386 || fail "cannot install wine32:i386"
fi
# The whole chain at once: kernel -> qemu -> 32-bit Wine loader.
version=$(timeout 120 /usr/lib/wine/wine --version 2>&1) ||
  fail "the 32-bit Wine loader /usr/lib/wine/wine does not start under $qemu: $version"

# Without the glibc locale Wine converts Turkish command lines and file names wrongly.
if ! locale -a 2>/dev/null | grep -qi '^tr_TR\.utf8$'; then
  sed -i 's/^# *\(tr_TR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^tr_TR.UTF-8 UTF-8' /etc/locale.gen || echo 'tr_TR.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi

# The MinGW compilers must use the posix thread model (std::thread, std::mutex).
for arch in x86_64 i686; do
  for tool in gcc g++; do
    update-alternatives --set "$arch-w64-mingw32-$tool" "/usr/bin/$arch-w64-mingw32-$tool-posix" >/dev/null 2>&1 || true
  done
done

# The x86_64 build tree's Wine prefix, for the demo and for Wine tests run on their own.
[ $make_prefix = 1 ] || exit 0
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/wine-prefix.sh" "$root/build/win64/wine-prefix" ||
  fail "the Wine prefix $root/build/win64/wine-prefix could not be made"
