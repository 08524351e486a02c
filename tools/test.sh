#!/usr/bin/env bash
# Installs what is missing, builds the native, fuzz, win32 and win64 trees and runs all their
# tests: the native unit tests (AddressSanitizer, UndefinedBehaviorSanitizer), the i686 build
# checks, a bounded fuzz run, then in one ctest call the x86_64 build checks, the Wine
# end-to-end tests and the i686 programs run against the x86_64 ones (label i686).
#
# Where the time goes: the Wine prefixes are made while the trees compile (one cached prefix
# outside the clone, copied per slot: tools/wine-prefix.sh); the compilers go through ccache;
# the Wine tests run side by side in three slots (two x86_64, one for the emulated i686
# programs), each with its own prefix, display and persistent wineserver
# (tools/wine-slots.sh, tools/wine-run.sh); the fuzz minute runs beside them.
# Exit status 0 only when every tree built and every test passed; a failed set-up step
# (emulation, 32-bit Wine, the Wine prefix) fails the run with its own message.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build64="$root/build/win64"

# ccache: the trees of every clone under the same parent share one cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=1

declare -A outcome seconds
steps=()
step_done() {
  steps+=("$(printf '%-28s %5d s' "$1" "$2")")
  echo "=== $1: $2 s"
}

prefix_pid=""
cleanup() {
  [ -n "$prefix_pid" ] && kill "$prefix_pid" 2>/dev/null
  [ -d "$build64" ] && bash tools/wine-slots.sh close "$build64"
}
trap cleanup EXIT

started=$SECONDS
begun=$SECONDS
bash tools/setup.sh --no-prefix || { echo "=== set-up failed: nothing was built or tested" >&2; exit 1; }
step_done "set-up" $((SECONDS - begun))

# The prefixes are made (or copied from the cached one) while the trees compile.
mkdir -p "$build64"
prefix_log="$root/build/wine-prefix.log"
prefix_begun=$(date +%s)
{ bash tools/wine-slots.sh prefixes "$build64"; status=$?; echo "=== the Wine prefixes took $(( $(date +%s) - prefix_begun )) s beside the builds"; exit $status; } >"$prefix_log" 2>&1 &
prefix_pid=$!

failed=0
for preset in win32 win64 native fuzz; do
  begun=$SECONDS
  # One locale for every compile: ccache keys its entries on the locale, and the Turkish one
  # would miss every entry a developer's run under C.UTF-8 left.
  if LANG=C.UTF-8 LC_ALL=C.UTF-8 cmake --preset "$preset" >/dev/null &&
    LANG=C.UTF-8 LC_ALL=C.UTF-8 cmake --build --preset "$preset" -j2; then
    outcome[$preset]="built"
  else
    outcome[$preset]="BUILD FAILED"
    failed=1
  fi
  step_done "build $preset" $((SECONDS - begun))
done
outcome[i686]=${outcome[win64]}
[ "${outcome[win32]}" = "built" ] || outcome[i686]="NOT RUN (the i686 tree did not build)"

begun=$SECONDS
prefixes_ready=1
wait "$prefix_pid" || prefixes_ready=0
prefix_pid=""
cat "$prefix_log"
step_done "Wine prefixes (waited for)" $((SECONDS - begun))

run_ctest() {  # GROUP PRESET [ARGUMENTS...]
  local group=$1 preset=$2
  shift 2
  local begun=$SECONDS
  echo "=== ctest --preset $preset $*"
  if ctest --preset "$preset" "$@"; then
    outcome[$group]="passed"
  else
    outcome[$group]="TESTS FAILED"
    failed=1
  fi
  seconds[$group]=$((SECONDS - begun))
  step_done "tests $group" "${seconds[$group]}"
}

[ "${outcome[native]}" = "built" ] && run_ctest native native -j2
[ "${outcome[win32]}" = "built" ] && run_ctest win32 win32 -j2

# The fuzz minute runs in the background during the Wine tests.
fuzz_pid=""
fuzz_log="$root/build/fuzz-ctest.log"
if [ "${outcome[fuzz]}" = "built" ]; then
  fuzz_begun=$SECONDS
  ctest --preset fuzz >"$fuzz_log" 2>&1 &
  fuzz_pid=$!
fi

if [ "${outcome[win64]}" = "built" ]; then
  if [ $prefixes_ready = 0 ]; then
    outcome[win64]="NOT RUN (the Wine prefixes could not be made)"
    outcome[i686]=${outcome[win64]}
    failed=1
  elif ! bash tools/wine-slots.sh open "$build64"; then
    outcome[win64]="NOT RUN (the Wine slots' displays did not start)"
    outcome[i686]=${outcome[win64]}
    failed=1
  else
    # Two x86_64 slots and the i686 slot, plus a test without Wine beside them.
    filter=()
    [ "${outcome[i686]}" = "built" ] || filter=(-LE i686)
    run_ctest win64 win64 -j4 "${filter[@]}"
    if [ "${outcome[i686]}" = "built" ]; then
      outcome[i686]="(in the win64 ctest call)"
    fi
    bash tools/wine-slots.sh close "$build64"
    echo "=== the ten longest tests (seconds):"
    sort -k3 -g -r "$build64/Testing/Temporary/CTestCostData.txt" 2>/dev/null | awk 'NF == 3 { printf "%8.1f  %s\n", $3, $1 }' | head -10
  fi
fi

if [ -n "$fuzz_pid" ]; then
  if wait "$fuzz_pid"; then outcome[fuzz]="passed"; else outcome[fuzz]="TESTS FAILED"; failed=1; fi
  cat "$fuzz_log"
  seconds[fuzz]=$((SECONDS - fuzz_begun))
fi

echo "=== steps"
printf '%s\n' "${steps[@]}"
printf '%-28s %5d s\n' "whole test command" $((SECONDS - started))
echo "=== summary"
for group in native fuzz win32 win64 i686; do
  printf '%-7s %-45s %s\n' "$group" "${outcome[$group]}" "${seconds[$group]:+${seconds[$group]} s}"
done
exit $failed
