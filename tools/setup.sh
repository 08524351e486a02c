#!/usr/bin/env bash
# Installs everything the builds, tests and demo need on Debian 12. Safe to run again.
set -euo pipefail
# The grep and sed below parse tool output: C rules, also under a Turkish locale.
export LC_ALL=C

packages=(
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 xvfb xauth locales
  cmake ninja-build g++ pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev
  clang libclang-rt-14-dev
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

# A 32-bit Wine loader next to wine64 makes the wine wrapper pick it and fail on these kernels.
if dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
  apt-get remove -y -qq wine32:i386
fi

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
