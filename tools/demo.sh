#!/usr/bin/env bash
# The main job, end to end: Nilo.exe under Wine in a till laid out in a temporary folder, with
# the stand-in register library. The program pairs with the stand-in, publishes init.done, and
# then prints the example sale files from examples/ one after the other, answering each with a
# .done or .fail file. At the end: the stand-in's paper roll, a summary, and the program ended
# through its exit request.
#   tools/demo.sh          (no display needed: runs under its own Xvfb)
#   tools/demo.sh --keep   with a real DISPLAY, leaves the window up afterwards
# NILO_BUILD_DIR picks another win64 build tree (default build/win64).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/xvfb.sh

keep=0
[ "${1:-}" = "--keep" ] && keep=1
[ $keep = 1 ] && [ -z "${DISPLAY:-}" ] && echo "--keep needs a real DISPLAY; running without it" && keep=0

# Settings written before the start: COM3, the register's id, detailed receipts, a footer note.
port=3
device_id=KR5807491359
detailed=1
footer="Teşekkür ederiz"
answer_timeout=60

bash tools/setup.sh
build=${NILO_BUILD_DIR:-$root/build/win64}
build_log=$(mktemp)
if ! { cmake --preset win64 -B "$build" && cmake --build "$build" -j2 --target Nilo nilo_sim_dll nilo_ctl; } \
  >"$build_log" 2>&1; then
  cat "$build_log"
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"
bin="$build/bin"

export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=tr_TR.UTF-8
unset LC_ALL
wine=/usr/lib/wine/wine64
windows_path() { echo "Z:${1//\//\\}"; }
ctl() { "$wine" "$bin/nilo_ctl.exe" "$@"; }

till=$(mktemp -d /tmp/nilo-demo.XXXXXX)
finish() {
  if [ $keep = 0 ]; then
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$till"
  fi
  stop_xvfb
}
trap finish EXIT

# Prints a result file as UTF-8: the encoding its XML declaration names, else the program's
# own code page (Windows-1254).
show() {
  local encoding
  encoding=$(head -c 200 "$1" | grep -ao 'encoding="[^"]*"' | head -1 | cut -d'"' -f2 || true)
  iconv -f "${encoding:-WINDOWS-1254}" -t UTF-8 "$1" | tr -d '\r' | sed 's/^/    /'
}

# Waits until the program has answered the sale file $1 (a name in the DataFolder) and prints
# the name of the answer; a .done counts once its result lines are written over the sale.
wait_for_answer() {
  local base=${1%.*} deadline=$((SECONDS + answer_timeout))
  while [ $SECONDS -lt $deadline ]; do
    if [ ! -e "$data/$1" ]; then
      if [ -e "$data/$base.fail" ]; then echo "$base.fail" && return 0; fi
      if [ -e "$data/$base.done" ] && head -c 4 "$data/$base.done" | grep -q '^ZNo=' &&
        [ "$(grep -c '' "$data/$base.done")" = 3 ]; then
        echo "$base.done" && return 0
      fi
    fi
    sleep 0.2
  done
  return 1
}

# The till: host program one level up, Nilo.exe and the library in the working folder, the
# settings in the DataFolder (COMPUTERNAME.USERNAME).
sync="$till/Kasa/Sync"
data="$sync/KASA1.kasiyer"
mkdir -p "$data" "$till/sim"
: >"$till/Kasa/Ormanta.Exe"
cp "$bin/Nilo.exe" "$bin/libArExternalEasy.dll" "$sync/"
printf '%s\r\n' "$port" "$device_id" 1 120 "$detailed" "$footer" | iconv -f UTF-8 -t WINDOWS-1254 >"$data/NiloOKC.ini"
printf 'journal = %s\r\nroll = %s\r\n' "$(windows_path "$till/sim/journal.txt")" \
  "$(windows_path "$till/sim/roll.txt")" >"$till/sim/sim.ini"
export NILO_SIM_CONFIG="$(windows_path "$till/sim/sim.ini")"
echo "till:        $till/Kasa (host program Ormanta.Exe)"
echo "data folder: $data"
echo "settings:    COM$port, $device_id, detailed receipts, footer \"$footer\""

start_xvfb
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  echo "preparing the Wine prefix (first run only)"
  "$wine" wineboot -i >/dev/null 2>&1
fi
ctl start "$(windows_path "$sync/Nilo.exe")" KASA1 kasiyer
ctl wait 60 >/dev/null || { echo "the window did not come up"; exit 1; }

echo "--- pairing"
deadline=$((SECONDS + answer_timeout))
until [ -e "$data/init.fail" ] || { [ -e "$data/init.done" ] && grep -q '</Departmanlar>' "$data/init.done"; }; do
  [ $SECONDS -lt $deadline ] || { echo "no pairing result in $answer_timeout s"; ctl exit || true; exit 1; }
  sleep 0.2
done
if [ -e "$data/init.fail" ]; then
  echo "init.fail:" && show "$data/init.fail"
  ctl exit || true
  exit 1
fi
echo "init.done:" && show "$data/init.done"

printed=0
refused=0
for example in examples/*.xml; do
  name=$(basename "$example")
  echo "--- $name"
  # Staged under another name and renamed, so the poll never meets a half-copied file.
  cp "$example" "$data/$name.part"
  mv "$data/$name.part" "$data/$name"
  if ! answer=$(wait_for_answer "$name"); then
    echo "no answer in $answer_timeout s"
    ctl exit || true
    exit 1
  fi
  echo "$answer:" && show "$data/$answer"
  case $answer in
    *.done) printed=$((printed + 1)) ;;
    *) refused=$((refused + 1)) ;;
  esac
done

echo "--- the register's paper roll"
if [ -s "$till/sim/roll.txt" ]; then sed 's/^/    /' "$till/sim/roll.txt"; else echo "    (nothing printed)"; fi

echo "--- summary"
echo "pairing:     init.done with $(grep -c '<Departman>' "$data/init.done") sections"
echo "sale files:  $((printed + refused)) dropped, $printed printed (.done), $refused refused (.fail)"
echo "register:    $(grep -c '^AR_' "$till/sim/journal.txt") library calls in the journal"
# A refused sale ends with the void command; the stand-in then voids the receipt closed last.
voided=$(grep -o 'FİŞ NO: [0-9]* İPTAL EDİLDİ' "$till/sim/roll.txt" | grep -o '[0-9]*' | paste -sd ' ' || true)
echo "voided:      ${voided:+receipt no. }${voided:-none}"

if [ $keep = 1 ]; then
  echo "--- the window stays up. End it with:"
  echo "    WINEPREFIX=$WINEPREFIX $wine $bin/nilo_ctl.exe exit; WINEPREFIX=$WINEPREFIX wineserver -k; rm -rf $till"
  exit 0
fi
echo "--- exit request (2023, 999999, 999999)"
ctl exit
