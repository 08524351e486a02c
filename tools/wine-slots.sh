#!/usr/bin/env bash
# The Wine slots of a win64 build tree: each slot is a prefix and a display of its own, so that
# Wine tests run side by side. ctest hands the slots out through its resource groups
# (build/win64/wine-slots.json, written by tests/e2e/CMakeLists.txt): two x86_64 slots
# (winslot) and one for the emulated i686 programs (i686slot).
#   tools/wine-slots.sh prefixes BUILD   make the slots' prefixes (copies of the cached one)
#   tools/wine-slots.sh open BUILD       start one Xvfb per slot and lay the slots out
#   tools/wine-slots.sh close BUILD      end every slot's wineserver and Xvfb
# tools/wine-run.sh reads BUILD/wine-slots/SLOT/{prefix,display}.
set -u
export LC_ALL=C

if [ $# -ne 2 ]; then
  echo "usage: $0 prefixes|open|close BUILD" >&2
  exit 2
fi
action=$1
build=$(cd "$2" && pwd) || exit 2
root=$(cd "$(dirname "$0")/.." && pwd)
slots_dir="$build/wine-slots"
wineserver=/usr/lib/wine/wineserver64

# Slot 0 uses the tree's own prefix, the one the demo and a lone Wine test use.
declare -A prefix=([winslot-0]="$build/wine-prefix" [winslot-1]="$build/wine-prefix-1"
                   [i686slot-0]="$build/wine-prefix-i686")
slots=(i686slot-0 winslot-0 winslot-1)

open_slot() {
  local slot=$1 dir="$slots_dir/$1" number_file
  mkdir -p "$dir"
  number_file="$dir/display.new"
  rm -f "$number_file"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 </dev/null &
  echo $! >"$dir/xvfb.pid"
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$number_file" ]; then
    echo "wine-slots: Xvfb did not start for $slot" >&2
    return 1
  fi
  echo ":$(tr -d '[:space:]' <"$number_file")" >"$dir/display"
  rm -f "$number_file"
  echo "${prefix[$slot]}" >"$dir/prefix"
}

close_slot() {
  local dir="$slots_dir/$1"
  WINEPREFIX="${prefix[$1]}" "$wineserver" -k >/dev/null 2>&1
  if [ -s "$dir/xvfb.pid" ]; then
    kill "$(cat "$dir/xvfb.pid")" 2>/dev/null
  fi
  rm -f "$dir/display" "$dir/xvfb.pid"
}

case "$action" in
  prefixes)
    exec bash "$root/tools/wine-prefix.sh" "${prefix[@]}"
    ;;
  open)
    for slot in "${slots[@]}"; do
      open_slot "$slot" || { for s in "${slots[@]}"; do close_slot "$s"; done; exit 1; }
    done
    ;;
  close)
    for slot in "${slots[@]}"; do close_slot "$slot"; done
    ;;
  *)
    echo "usage: $0 prefixes|open|close BUILD" >&2
    exit 2
    ;;
esac
exit 0
