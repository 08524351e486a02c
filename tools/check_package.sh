#!/usr/bin/env bash
# Inspects a release ZIP: Nilo.exe, nilo-check.exe, KURULUM.txt, the sale file page with its
# schema and examples and the example clients under Belgeler/, the acceptance sale files under Deneme/, nothing else;
# never the stand-in register library.
#   check_package.sh inspect ZIP            exit 1 when the ZIP is wrong
#   check_package.sh build BUILD_DIR NAME   runs CPack in a scratch folder, then inspects NAME,
#                                           opens it and compares the documents with the sources
#   check_package.sh selftest BUILD_DIR     a ZIP with libArExternalEasy.dll must be refused
set -uo pipefail
export LC_ALL=C
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# The documents and sale files the ZIP carries, as "path in ZIP<TAB>source path".
documents() {
  printf 'Belgeler/sale-file.md\t%s\n' "$source_dir/docs/sale-file.md"
  printf 'Belgeler/sale-file.xsd\t%s\n' "$source_dir/docs/sale-file.xsd"
  for f in "$source_dir"/docs/examples/*.xml; do printf 'Belgeler/examples/%s\t%s\n' "$(basename "$f")" "$f"; done
  for f in README.md nilo_client.py NiloClient.cs; do printf 'Belgeler/clients/%s\t%s\n' "$f" "$source_dir/examples/clients/$f"; done
  for f in "$source_dir"/packaging/deneme/*.xml; do printf 'Deneme/%s\t%s\n' "$(basename "$f")" "$f"; done
}

expected_listing() {
  { printf '%s\n' KURULUM.txt Nilo.exe nilo-check.exe; documents | cut -f1; } | sort
}

inspect() {
  local zip=$1
  [ -f "$zip" ] || { echo "no package: $zip"; return 1; }
  local listing
  listing=$(cmake -E tar tf "$zip" | sed 's|^\./||' | grep -v '/$' | sort) || { echo "cannot read $zip"; return 1; }
  local expected
  expected=$(expected_listing)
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
    mkdir "$scratch/open" && (cd "$scratch/open" && cmake -E tar xf "../$name") || { echo "cannot open $name"; exit 1; }
    # The documents and sale files are the sources themselves.
    while IFS=$'\t' read -r inzip src; do
      cmp -s "$scratch/open/$inzip" "$src" || { echo "$inzip differs from $src"; exit 1; }
    done < <(documents)
    # The install note: the library beside the exe, the architecture, the locale, the data folder,
    # the start, the acceptance steps with their sale files.
    note="$scratch/open/KURULUM.txt"
    for word in libArExternalEasy.dll 'BİLGİSAYARADI.KULLANICIADI' '.fail' 'X raporu' '32 bit' '1254' \
                'Deneme\1-nakit.xml' 'Deneme\2-kart.xml' 'Deneme\3-fatura.xml' 'Deneme\4-red.xml' \
                'Deneme\5-kablo.xml' 'Belgeler\sale-file.md' 'Başlangıç' 'Ormanta.Exe' 'İPTAL' \
                '--destek' 'Durum=HAZIR' 'Belgeler\clients' 'ÖKC Cihazı ID Numarası'; do
      grep -qF -- "$word" "$note" || { echo "KURULUM.txt does not mention: $word"; exit 1; }
    done
    echo "$name: Nilo.exe, nilo-check.exe, KURULUM.txt, $(documents | wc -l) documents and sale files"
    ;;
  selftest)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch" || exit 1
    mapfile -t files < <(expected_listing)
    for f in "${files[@]}"; do mkdir -p "$(dirname "$f")" && touch "$f"; done
    touch libArExternalEasy.dll
    cmake -E tar cf good.zip --format=zip "${files[@]}"
    cmake -E tar cf bad.zip --format=zip "${files[@]}" libArExternalEasy.dll
    inspect good.zip || { echo "a right package was refused"; exit 1; }
    if inspect bad.zip >/dev/null; then echo "a package with the stand-in library passed"; exit 1; fi
    echo "refuses a package with the stand-in library"
    ;;
  *)
    echo "usage: $0 inspect ZIP | build BUILD_DIR NAME | selftest BUILD_DIR" >&2
    exit 2
    ;;
esac
