#!/usr/bin/env bash
# Builds the release packages into dist/: for each architecture (win64, win32) a ZIP named with
# the version and the architecture, holding Nilo.exe, nilo-check.exe, KURULUM.txt, the sale file page (Belgeler) and the acceptance sale files (Deneme).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/setup.sh
mkdir -p dist
for preset in win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j2 --target Nilo nilo_check_exe
  (cd "build/$preset" && cpack -G ZIP -B "$root/dist" >/dev/null)
done
rm -rf dist/_CPack_Packages

status=0
for zip in dist/*.zip; do
  bash tools/check_package.sh inspect "$zip" || status=1
done
ls -l dist/*.zip
exit $status
