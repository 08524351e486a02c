#!/usr/bin/env bash
# Makes Wine prefixes: 64-bit prefixes that also run i686 programs.
#   tools/wine-prefix.sh PREFIX...
# Making a prefix takes minutes (its 32-bit half runs emulated), so one ready prefix is kept
# outside the clone, keyed by the Wine packages' versions (NILO_WINE_CACHE, default
# /var/cache/nilo-okc), and every prefix asked for is a copy of it. A prefix is ready once
# wineboot has set up both halves and a 64-bit program has run in it; the mark file says so.
# A prefix without the mark (cut short) is replaced by a fresh copy.
# Exit status 0 only with every prefix ready; otherwise a message says which step failed.
set -u
export LC_ALL=C

if [ $# -lt 1 ]; then
  echo "usage: $0 PREFIX..." >&2
  exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/xvfb.sh"

wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver64
mark_name=.nilo-prefix-ready

fail() {
  echo "wine-prefix: $*" >&2
  [ -n "${WINEPREFIX:-}" ] && "$wineserver" -k >/dev/null 2>&1
  stop_xvfb
  exit 1
}
trap 'fail "interrupted"' INT TERM

[ -x "$wine64" ] || fail "$wine64 is missing (run tools/setup.sh)"
[ -x "$wine32" ] || fail "the 32-bit Wine loader $wine32 is missing (run tools/setup.sh)"

# The key: both Wine halves' package versions. A new Wine makes a new cached prefix.
key=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null)-$(dpkg-query -W -f='${Version}' 'wine32:i386' 2>/dev/null)
key=${key//[^A-Za-z0-9.+-]/_}
cache_root=${NILO_WINE_CACHE:-/var/cache/nilo-okc}
cache="$cache_root/wine-prefix-$key"
mkdir -p "$cache_root" || fail "cannot create $cache_root"

make_cached_prefix() {
  export WINEPREFIX="$cache"
  export WINEDEBUG=-all
  # No Mono or Gecko download prompts: the program needs neither.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=tr_TR.UTF-8
  unset LC_ALL
  rm -rf "$cache"
  mkdir -p "$cache" || fail "cannot create $cache"
  start_xvfb || fail "Xvfb did not start"
  local started
  started=$(date +%s)
  echo "wine-prefix: making $cache (takes a few minutes: its 32-bit half runs emulated)"
  timeout --kill-after=10 1200 "$wine64" wineboot -i >/dev/null 2>&1 || fail "wineboot -i failed in $cache"
  "$wineserver" -w
  local out64
  out64=$(timeout --kill-after=10 300 "$wine64" cmd.exe /c echo nilo-64 2>&1) || true
  [[ "$out64" == *nilo-64* ]] || fail "a 64-bit program does not run in $cache: $out64"
  # Starting a 32-bit program costs a minute or more of emulation, so the 32-bit half is checked
  # by what its set-up leaves behind; the i686 tests start the real programs.
  local file
  for file in kernel32.dll ntdll.dll user32.dll cmd.exe; do
    [ -s "$cache/drive_c/windows/syswow64/$file" ] ||
      fail "the prefix has no 32-bit half (drive_c/windows/syswow64/$file is missing; is wine32:i386 installed?)"
  done
  "$wineserver" -k >/dev/null 2>&1
  "$wineserver" -w >/dev/null 2>&1
  stop_xvfb
  unset WINEPREFIX
  touch "$cache/$mark_name"
  echo "wine-prefix: made in $(( $(date +%s) - started )) s"
}

# One maker at a time: a second run waits for the first one's prefix.
exec 9>"$cache_root/.lock"
flock 9 || fail "cannot lock $cache_root/.lock"
[ -e "$cache/$mark_name" ] || make_cached_prefix

for target in "$@"; do
  [ -e "$target/$mark_name" ] && continue
  # No wineserver may hold the prefix being replaced.
  [ -d "$target" ] && WINEPREFIX="$target" "$wineserver" -k >/dev/null 2>&1
  rm -rf "$target" "$target.copying"
  mkdir -p "$(dirname "$target")" || fail "cannot create the folder of $target"
  cp -a "$cache" "$target.copying" && mv "$target.copying" "$target" ||
    fail "cannot copy $cache to $target"
  echo "wine-prefix: $target ready (a copy of $cache)"
done
exit 0
