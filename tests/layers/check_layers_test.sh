#!/usr/bin/env bash
# The layer check refuses a small tree that breaks the order, naming each include that does,
# and nothing else: quoted, angle-bracket and relative includes alike (the allowed ones among
# them, and system headers, pass).
set -uo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)

output=$(bash "$here/check_layers.sh" "$here/broken")
status=$?
expected=$(cat <<'LINES'
app/Report.cpp:3 includes shell/ from app/
app/Sale.cpp:2 includes shell/ from app/
device/Port.cpp:3 includes shell/ from device/
device/Port.cpp:4 includes sim/Engine.h from device/
port/Clock.h:2 includes common/ from port/
shell/Main.h:2 includes win32/ from shell/
unknown source folder (add it to the layer table): src/extra
LINES
)
fail=0
if [ "$status" -ne 1 ]; then
  echo "expected exit 1, got $status"
  fail=1
fi
if [ "$(sort <<<"$output")" != "$expected" ]; then
  echo "expected:"; echo "$expected"; echo "got:"; echo "$output"
  fail=1
fi
exit $fail
