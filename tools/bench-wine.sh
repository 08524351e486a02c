#!/usr/bin/env bash
# Figures of the exchange folder under Wine, with the stand-in register answering at once:
# the program's look at a folder of 12,000 answered sales against a bare listing of it, the
# program's CPU while idle with those 12,000 entries, and the hand-off from a sale file's rename
# to its answer (in an empty DataFolder and beside the 12,000 answered ones); then the start beside
# 2,000 sale files left from before against none: to the pairing, a new sale's hand-off, and
# until every file from before is answered.
#   bash tools/bench-wine.sh             (builds the win64 tree first; every figure)
#   bash tools/bench-wine.sh handoff     (only the hand-off in an empty DataFolder)
#   bash tools/bench-wine.sh leftovers   (only the start beside files left from before)
set -eu
cd "$(dirname "$0")/.."
export LC_ALL=C
# shellcheck source=/dev/null
[ -f /root/.ccache-env ] && source /root/.ccache-env
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target nilo_wine_bench >/dev/null
source tools/xvfb.sh
trap stop_xvfb EXIT
start_xvfb
export WINEPREFIX="$PWD/build/win64/wine-prefix"

# User and system CPU time of a process in clock ticks (fields 14 and 15 of /proc/PID/stat,
# counted after the command name, which may hold blanks).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

hz=$(getconf CLK_TCK)
pid="" start_ticks="" start_ns=""
NILO_WINE_TIMEOUT=900 tools/wine-run.sh build/win64/bin/nilo_wine_bench.exe "$@" |
  while IFS= read -r line; do
    line=${line%$'\r'}
    case $line in
      idle-begin*)
        read -r _ till answered idle_ms <<<"$line"
        pid=$(pgrep -f -- "$till.*Nilo.exe" | head -n 1 || true)
        if [ -z "$pid" ]; then echo "idle: the program's process was not found"; continue; fi
        start_ticks=$(cpu_ticks "$pid")
        start_ns=$(date +%s%N)
        ;;
      idle-end*)
        [ -n "$pid" ] || continue
        ticks=$(( $(cpu_ticks "$pid") - start_ticks ))
        wall_ms=$(( ($(date +%s%N) - start_ns) / 1000000 ))
        awk -v t="$ticks" -v hz="$hz" -v w="$wall_ms" -v n="$answered" 'BEGIN {
          cpu = 1000 * t / hz
          printf "idle: %d answered entries, %.0f ms CPU in %d ms = %.3f %% of a core\n", n, cpu, w, 100 * cpu / w }'
        ;;
      *) echo "$line" ;;
    esac
  done
