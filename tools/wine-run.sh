#!/usr/bin/env bash
# Runs one Windows program under Wine and leaves nothing running behind it.
#   tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
# NILO_WINE_TIMEOUT (seconds, default 600) bounds the run.
#
# Alone (no slot): WINEPREFIX comes from the environment, else <folder of PROGRAM>/../wine-prefix
# (inside the build tree); without DISPLAY the run goes under its own Xvfb; the prefix's
# wineserver is ended after the run.
#
# In a slot (the test command's ctest hands one out through its resource groups, winslot or
# i686slot, and tools/wine-slots.sh has laid it out under NILO_WINE_SLOTS): the slot's own
# prefix and display, and one persistent wineserver for the whole run. Before the program, a
# Windows program left running in the prefix by an earlier test is reported and ended with its
# wineserver; after a failed or timed-out run the wineserver is ended too, and a test that
# changes the screen scale (NILO_WINE_RESETS_SCALE=1) has it put back and checked.
set -u

if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM.exe [ARGUMENTS...]" >&2
  exit 2
fi
program=$1
shift

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=tr_TR.UTF-8
unset LC_ALL
wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

# The slot ctest gave this test, as "winslot-0", "winslot-1" or "i686slot-0".
# (No case change of the names: under tr_TR.UTF-8 bash would lower "I" to a dotless "ı".)
slot=""
for type in winslot:WINSLOT i686slot:I686SLOT; do
  allocation=$(printenv "CTEST_RESOURCE_GROUP_0_${type#*:}" || true)
  if [ -n "$allocation" ]; then
    id=${allocation#id:}
    id=${id%%,*}
    slot="${type%%:*}-$id"
  fi
done
slot_dir=${NILO_WINE_SLOTS:-}/$slot
if [ -n "$slot" ] && [ -n "${NILO_WINE_SLOTS:-}" ] && [ -s "$slot_dir/display" ] && [ -s "$slot_dir/prefix" ]; then
  export WINEPREFIX DISPLAY
  WINEPREFIX=$(cat "$slot_dir/prefix")
  DISPLAY=$(cat "$slot_dir/display")
else
  slot=""
fi

if [ -z "$slot" ]; then
  if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX="$(cd "$(dirname "$program")/.." && pwd)/wine-prefix"
  fi
  export WINEPREFIX
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$program" "$@"
  fi
  # One run at a time in a prefix that is not a slot's: each ends the wineserver after it.
  mkdir -p "$WINEPREFIX"
  exec 8>"$WINEPREFIX.lock"
  flock 8
fi

end_wine() { "$wineserver" -k >/dev/null 2>&1 || true; "$wineserver" -w >/dev/null 2>&1 || true; }

# Windows programs of this prefix other than Wine's own services: Linux processes whose
# environment names the prefix and whose command line is a Windows path or Wine's loader.
programs_left() {
  local environ pid command
  for environ in $(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    command=$({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null) || continue
    case "$command" in
      [Cc]:\\[Ww][Ii][Nn][Dd][Oo][Ww][Ss]\\*) ;;
      [A-Za-z]:\\* | /usr/lib/wine/wine64\ * | /usr/lib/wine/wine\ *) echo "$pid $command" ;;
    esac
  done
}

scale_value() {
  timeout 60 "$wine" reg query 'HKCU\Control Panel\Desktop' /v LogPixels </dev/null 2>/dev/null | tr -d '\r' |
    awk '$1 == "LogPixels" { print $3 }'
}

if [ -n "$slot" ]; then
  left=$(programs_left)
  if [ -n "$left" ]; then
    echo "wine-run: left running in $slot by an earlier test, ended with its wineserver: $left" >&2
    end_wine
  fi
  # One wineserver for the whole run; this starts it unless it runs already.
  "$wineserver" -p >/dev/null 2>&1 || true
  trap 'end_wine; exit 143' TERM
  trap 'end_wine; exit 130' INT
else
  trap 'end_wine; exit 143' TERM
  trap 'end_wine; exit 130' INT
fi

mkdir -p "$WINEPREFIX"
if [ -z "$slot" ]; then
  timeout --kill-after=10 "${NILO_WINE_TIMEOUT:-600}" "$wine" "$program" "$@"
  status=$?
  end_wine
  exit $status
fi

# Wine's own processes that the program starts (explorer.exe, services.exe) outlive it in a
# persistent session and would hold ctest's output pipe open: the program writes to a file.
output=$(mktemp)
timeout --kill-after=10 "${NILO_WINE_TIMEOUT:-600}" "$wine" "$program" "$@" </dev/null >"$output" 2>&1
status=$?
cat "$output"
rm -f "$output"

if [ "${NILO_WINE_RESETS_SCALE:-0}" = 1 ]; then
  timeout 60 "$wine" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f </dev/null >/dev/null 2>&1
  value=$(scale_value)
  if [ -n "$value" ]; then
    echo "wine-run: the screen scale of $slot is still LogPixels=$value after the reset" >&2
    status=1
  fi
fi
left=$(programs_left)
if [ -n "$left" ]; then
  echo "wine-run: still running in $slot after the test, ended with its wineserver: $left" >&2
  [ $status = 0 ] && status=1
fi
[ $status = 0 ] || end_wine
exit $status
