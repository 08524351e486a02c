#!/usr/bin/env bash
# Installs what is missing, builds the native, win32 and win64 trees and runs all their tests:
# the i686 build checks, the native unit tests, a bounded fuzz run, the x86_64 build checks and
# Wine end-to-end tests, then the i686 programs run against the x86_64 ones (label i686), all
# under one Xvfb. Exit status 0 only when every tree built and every test passed; a failed
# set-up step (emulation, 32-bit Wine, the Wine prefix) fails the run with its own message.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/xvfb.sh

cleanup() {
  WINEPREFIX="$root/build/win64/wine-prefix" wineserver -k >/dev/null 2>&1 || true
  stop_xvfb
}
trap cleanup EXIT

begun=$SECONDS
bash tools/setup.sh || { echo "=== set-up failed: nothing was built or tested" >&2; exit 1; }
echo "=== set-up: $((SECONDS - begun)) s"

declare -A outcome seconds
failed=0
for preset in native fuzz win32 win64; do
  begun=$SECONDS
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j2; then
    outcome[$preset]="built"
  else
    outcome[$preset]="BUILD FAILED"
    failed=1
  fi
  echo "=== build $preset: $((SECONDS - begun)) s"
done
outcome[i686]=${outcome[win64]}
[ "${outcome[win32]}" = "built" ] || outcome[i686]="NOT RUN (the i686 tree did not build)"

start_xvfb || exit 1
# win32 first: the win64 tests use the i686 stand-in library it built. The fuzz tree runs the
# sale file fuzzer for a bounded minute. The Wine tests come last, the i686 group (the emulated
# programs, each run against its x86_64 twin) after the others, so its summary ends the run.
declare -A filter=([win32]="" [native]="" [fuzz]="" [win64]="-LE i686" [i686]="-L i686")
for group in win32 native fuzz win64 i686; do
  [ "${outcome[$group]}" = "built" ] || continue
  preset=$group
  [ "$group" = i686 ] && preset=win64
  echo "=== ctest --preset $preset ${filter[$group]}"
  begun=$SECONDS
  # shellcheck disable=SC2086
  if ctest --preset "$preset" ${filter[$group]} -j2; then
    outcome[$group]="passed"
  else
    outcome[$group]="TESTS FAILED"
    failed=1
  fi
  seconds[$group]=$((SECONDS - begun))
done

echo "=== summary"
for group in native fuzz win32 win64 i686; do
  printf '%-7s %-40s %s\n' "$group" "${outcome[$group]}" "${seconds[$group]:+${seconds[$group]} s}"
done
exit $failed
