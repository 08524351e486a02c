#!/usr/bin/env bash
# Installs what is missing, builds the native, win32 and win64 trees and runs all their tests:
# the i686 build checks, the native unit tests, a bounded fuzz run, then the x86_64 build checks and the Wine
# end-to-end tests under one Xvfb. Exit status 0 only when every tree built and every test passed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/xvfb.sh

cleanup() {
  WINEPREFIX="$root/build/win64/wine-prefix" wineserver -k >/dev/null 2>&1 || true
  stop_xvfb
}
trap cleanup EXIT

bash tools/setup.sh || exit 1

declare -A outcome
failed=0
for preset in native fuzz win32 win64; do
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j2; then
    outcome[$preset]="built"
  else
    outcome[$preset]="BUILD FAILED"
    failed=1
  fi
done

start_xvfb || exit 1
# win32 first: the win64 tests use the i686 stand-in library it built. The fuzz tree runs the
# sale file fuzzer for a bounded minute. The Wine tests come last, so their summary ends the run.
for preset in win32 native fuzz win64; do
  [ "${outcome[$preset]}" = "built" ] || continue
  echo "=== ctest --preset $preset"
  if ctest --preset "$preset" -j2; then
    outcome[$preset]="passed"
  else
    outcome[$preset]="TESTS FAILED"
    failed=1
  fi
done

if [ $failed != 0 ]; then
  echo "=== summary"
  for preset in native fuzz win32 win64; do
    printf '%-7s %s\n' "$preset" "${outcome[$preset]}"
  done
fi
exit $failed
