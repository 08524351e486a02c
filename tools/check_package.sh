#!/usr/bin/env bash
# Inspects a release ZIP: exactly Nilo.exe, nilo-check.exe and KURULUM.txt, never the stand-in
# register library.
#   check_package.sh inspect ZIP            exit 1 when the ZIP is wrong
#   check_package.sh build BUILD_DIR NAME   runs CPack in a scratch folder, then inspects NAME
#   check_package.sh selftest BUILD_DIR     a ZIP with libArExternalEasy.dll must be refused
set -uo pipefail
export LC_ALL=C

inspect() {
  local zip=$1
  [ -f "$zip" ] || { echo "no package: $zip"; return 1; }
  local listing
  listing=$(cmake -E tar tf "$zip" | sed 's|^\./||' | sort) || { echo "cannot read $zip"; return 1; }
  local expected
  expected=$(printf '%s\n' KURULUM.txt Nilo.exe nilo-check.exe | sort)
  local bad=0
  if grep -qi 'libArExternalEasy' <<<"$listing"; then
    echo "$zip holds the stand-in register library"
    bad=1
  fi
  if [ "$listing" != "$expected" ]; then
    echo "$zip holds:"; echo "$listing"; echo "expected:"; echo "$expected"
    bad=1
  fi
  return $bad
}

case ${1:-} in
  inspect)
    inspect "$2"
    ;;
  build)
    build=$2 name=$3
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    (cd "$build" && cpack -G ZIP -B "$scratch" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
    inspect "$scratch/$name" || exit 1
    # The install note names the library, the data folder and the acceptance steps.
    note=$(cd "$scratch" && cmake -E tar xf "$name" KURULUM.txt && cat KURULUM.txt)
    for word in libArExternalEasy.dll 'BİLGİSAYARADI.KULLANICIADI' '.fail' 'X raporu' '32 bit'; do
      grep -qF -- "$word" <<<"$note" || { echo "KURULUM.txt does not mention: $word"; exit 1; }
    done
    echo "$name: Nilo.exe, nilo-check.exe, KURULUM.txt"
    ;;
  selftest)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch" && touch Nilo.exe nilo-check.exe KURULUM.txt libArExternalEasy.dll
    cmake -E tar cf bad.zip --format=zip Nilo.exe nilo-check.exe KURULUM.txt libArExternalEasy.dll
    cmake -E tar cf good.zip --format=zip Nilo.exe nilo-check.exe KURULUM.txt
    inspect good.zip || { echo "a right package was refused"; exit 1; }
    if inspect bad.zip >/dev/null; then echo "a package with the stand-in library passed"; exit 1; fi
    echo "refuses a package with the stand-in library"
    ;;
  *)
    echo "usage: $0 inspect ZIP | build BUILD_DIR NAME | selftest BUILD_DIR" >&2
    exit 2
    ;;
esac
