#!/usr/bin/env bash
# Pictures of the main window's four pages at 96 and 144 DPI, taken from the real program under
# Wine by the look tests, written to docs/pictures/page<N>-<DPI>dpi.png (the README shows them).
#   bash tools/screenshots.sh
# NILO_BUILD_DIR picks another win64 build tree (default build/win64).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/xvfb.sh

bash tools/setup.sh
build=${NILO_BUILD_DIR:-$root/build/win64}
build_log=$(mktemp)
if ! { cmake --preset win64 -B "$build" && cmake --build "$build" -j2 --target nilo_e2e; } >"$build_log" 2>&1; then
  cat "$build_log"
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"

out="$root/docs/pictures"
mkdir -p "$out"
# Wine maps / to drive Z:.
export NILO_PICTURES_DIR="Z:${out//\//\\}"
export WINEPREFIX="$build/wine-prefix" NILO_WINE_TIMEOUT=160
start_xvfb
trap stop_xvfb EXIT

status=0
for dpi in 96 144; do
  tools/wine-run.sh "$build/bin/nilo_e2e.exe" --gtest_filter="LookTest.PagesAreDarkReadableAndUncutAt${dpi}Dpi" \
    || status=1
done
ls -l "$out"/*.png
exit $status
