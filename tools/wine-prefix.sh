#!/usr/bin/env bash
# Makes the Wine prefix of a build tree once: a 64-bit prefix that also runs i686 programs.
#   tools/wine-prefix.sh PREFIX
# With 32-bit Wine installed, making a prefix takes minutes (its 32-bit half runs emulated), so
# each build tree makes one and every Wine test shares it. A prefix is ready once wineboot has
# set up both halves and a 64-bit program has run in it; the mark file says so. A prefix without the mark (made before 32-bit
# Wine was installed, or cut short) is updated in place, never deleted.
# Exit status 0 only with a ready prefix; otherwise a message says which step failed.
set -u
export LC_ALL=C

if [ $# -ne 1 ]; then
  echo "usage: $0 PREFIX" >&2
  exit 2
fi
prefix=$(mkdir -p "$1" && cd "$1" && pwd) || { echo "wine-prefix: cannot create $1" >&2; exit 1; }
mark="$prefix/.nilo-prefix-ready"
[ -e "$mark" ] && exit 0

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/xvfb.sh"

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko download prompts: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=tr_TR.UTF-8
unset LC_ALL
wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver64

fail() {
  echo "wine-prefix: $*" >&2
  "$wineserver" -k >/dev/null 2>&1
  stop_xvfb
  exit 1
}
trap 'fail "interrupted"' INT TERM

[ -x "$wine64" ] || fail "$wine64 is missing (run tools/setup.sh)"
[ -x "$wine32" ] || fail "the 32-bit Wine loader $wine32 is missing (run tools/setup.sh)"

"$wineserver" -k >/dev/null 2>&1
boot=-i
[ -e "$prefix/system.reg" ] && boot=-u

start_xvfb || fail "Xvfb did not start"
started=$(date +%s)
echo "wine-prefix: making $prefix (takes a few minutes: its 32-bit half runs emulated)"
timeout --kill-after=10 1200 "$wine64" wineboot $boot >/dev/null 2>&1 || fail "wineboot $boot failed in $prefix"
"$wineserver" -w
out64=$(timeout --kill-after=10 300 "$wine64" cmd.exe /c echo nilo-64 2>&1) || true
[[ "$out64" == *nilo-64* ]] || fail "a 64-bit program does not run in $prefix: $out64"
# Starting a 32-bit program costs a minute or more of emulation, so the 32-bit half is checked by
# what its set-up leaves behind; the i686 tests start the real programs.
for file in kernel32.dll ntdll.dll user32.dll cmd.exe; do
  [ -s "$prefix/drive_c/windows/syswow64/$file" ] ||
    fail "the prefix has no 32-bit half (drive_c/windows/syswow64/$file is missing; is wine32:i386 installed?)"
done
"$wineserver" -k >/dev/null 2>&1
stop_xvfb
touch "$mark"
echo "wine-prefix: ready in $(( $(date +%s) - started )) s"
