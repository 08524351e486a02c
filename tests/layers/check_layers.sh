#!/usr/bin/env bash
# Every source folder includes only itself and the folders below it, so the layers never form a circle.
# Usage: check_layers.sh SOURCE_ROOT   (prints each include that breaks the rule; exit 1 if any)
set -uo pipefail
export LC_ALL=C
src=${1:?source root}/src

declare -A allowed=(
  [port]="port"
  [common]="common port"
  [device]="device common port"
  [exchange]="exchange common port"
  [app]="app device exchange common port"
  [shell]="shell app device exchange common port"
  [posix]="posix common port"
  [win32]="win32 shell app device exchange common port"
  [check]="check app device exchange common port"
)

bad=0
for folder in "$src"/*/; do
  name=$(basename "$folder")
  if [ -z "${allowed[$name]+x}" ]; then
    echo "unknown source folder (add it to the layer table): src/$name"
    bad=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z0-9_]+)\/.*/\1/' <<<"$text")
    case " ${allowed[$name]} " in
      *" $target "*) ;;
      *) echo "${file#"$src"/}:$line includes $target/ from $name/"; bad=1 ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z0-9_]+/' "$folder")
done
exit $bad
