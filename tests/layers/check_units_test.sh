#!/usr/bin/env bash
# The unit check refuses a small tree with two circles and names each once: one only a .cpp
# and its header together close (neither header includes the other), one between two headers
# through a relative include. A unit that only depends on a circle is not part of it.
set -uo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)

output=$(python3 "$here/check_units.py" "$here/circles")
status=$?
expected=$(cat <<'LINES'
app/A -> app/B -> app/A
common/X -> common/Y -> common/X
LINES
)
fail=0
if [ "$status" -ne 1 ]; then
  echo "expected exit 1, got $status"
  fail=1
fi
if [ "$output" != "$expected" ]; then
  echo "expected:"; echo "$expected"; echo "got:"; echo "$output"
  fail=1
fi
exit $fail
