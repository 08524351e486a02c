#!/usr/bin/env bash
# Runs Nilo.exe under Wine in a till laid out in a temporary folder, with the stand-in register
# library, and shows what happens: the window's caption and version, its log, the register's
# journal. Then ends the program with the exit request.
#   tools/demo.sh          (no display needed: runs under its own Xvfb)
#   tools/demo.sh --keep   with a real DISPLAY, leaves the window up
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/xvfb.sh

keep=0
[ "${1:-}" = "--keep" ] && keep=1
[ $keep = 1 ] && [ -z "${DISPLAY:-}" ] && echo "--keep needs a real DISPLAY; running without it" && keep=0

bash tools/setup.sh
build_log=$(mktemp)
if ! { cmake --preset win64 && cmake --build --preset win64 -j2 --target Nilo nilo_sim_dll nilo_ctl; } >"$build_log" 2>&1; then
  cat "$build_log"
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"
bin="$root/build/win64/bin"

export WINEPREFIX="$root/build/win64/wine-prefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=tr_TR.UTF-8
unset LC_ALL
wine=/usr/lib/wine/wine64
windows_path() { echo "Z:${1//\//\\}"; }

till=$(mktemp -d /tmp/nilo-demo.XXXXXX)
finish() {
  if [ $keep = 0 ]; then
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$till"
  fi
  stop_xvfb
}
trap finish EXIT

# The till: host program one level up, Nilo.exe and the library in the working folder.
mkdir -p "$till/Kasa/Sync" "$till/sim"
: >"$till/Kasa/Ormanta.Exe"
cp "$bin/Nilo.exe" "$bin/libArExternalEasy.dll" "$till/Kasa/Sync/"
printf 'journal = %s\r\n' "$(windows_path "$till/sim/journal.txt")" >"$till/sim/sim.ini"
export NILO_SIM_CONFIG="$(windows_path "$till/sim/sim.ini")"
echo "till:        $till/Kasa (host program Ormanta.Exe)"
echo "exe folder:  $till/Kasa/Sync"
echo "data folder: $till/Kasa/Sync/KASA1.kasiyer"

start_xvfb
ctl() { "$wine" "$bin/nilo_ctl.exe" "$@"; }
ctl start "$(windows_path "$till/Kasa/Sync/Nilo.exe")" KASA1 kasiyer
echo "--- the window"
ctl wait 60
echo "--- the register's journal"
if [ -s "$till/sim/journal.txt" ]; then cat "$till/sim/journal.txt"; else echo "(no register calls yet)"; fi

if [ $keep = 1 ]; then
  echo "--- the window stays up. End it with:"
  echo "    WINEPREFIX=$WINEPREFIX $wine $bin/nilo_ctl.exe exit; WINEPREFIX=$WINEPREFIX wineserver -k; rm -rf $till"
  exit 0
fi
echo "--- exit request (2023, 999999, 999999)"
ctl exit
