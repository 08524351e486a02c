#!/usr/bin/env bash
# Runs one Windows program under Wine and leaves nothing running behind it.
#   tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
# WINEPREFIX comes from the environment, else <folder of PROGRAM>/../wine-prefix (inside the
# build tree). Without DISPLAY the run goes under its own Xvfb. NILO_WINE_TIMEOUT (seconds,
# default 600) bounds the run; the prefix's wineserver is ended in every case.
set -u

if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM.exe [ARGUMENTS...]" >&2
  exit 2
fi
program=$1
shift

if [ -z "${WINEPREFIX:-}" ]; then
  WINEPREFIX="$(cd "$(dirname "$program")/.." && pwd)/wine-prefix"
fi
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=tr_TR.UTF-8
unset LC_ALL

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$program" "$@"
fi

wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

end_wine() { "$wineserver" -k >/dev/null 2>&1 || true; }
trap 'end_wine; exit 143' TERM
trap 'end_wine; exit 130' INT

mkdir -p "$WINEPREFIX"
timeout --kill-after=10 "${NILO_WINE_TIMEOUT:-600}" "$wine" "$program" "$@"
status=$?
end_wine
exit $status
