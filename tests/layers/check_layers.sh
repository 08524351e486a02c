#!/usr/bin/env bash
# Every source folder includes only itself and the folders below it, so the layers never form a circle.
# An include is followed the way the compiler finds it: "dir/x.h" and <dir/x.h> from src/, a name
# with ./ or ../ from the including file's folder; <x.h> of a folder not ours is the system's.
# Usage: check_layers.sh SOURCE_ROOT   (prints each include that breaks the rule; exit 1 if any)
set -uo pipefail
export LC_ALL=C
root=$(realpath -sm -- "${1:?source root}")
src=$root/src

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

# Our folder names: the table's and any folder under src/ (an unknown one is reported below).
ours=" ${!allowed[*]} "
for folder in "$src"/*/; do ours+="$(basename "$folder") "; done

# Sets `resolved` to the absolute path the include names; false for a header that is not ours.
resolve() {
  local file=$1 kind=$2 name=$3
  if [[ /$name/ == */./* || /$name/ == */../* ]]; then
    local base=$src
    [ "$kind" = '"' ] && base=${file%/*}
    resolved=$(realpath -sm -- "$base/$name")
  elif [[ $name != */* ]]; then
    return 1  # the folder's own header, or one generated into the include path
  elif [ "$kind" = '"' ] && [ -e "${file%/*}/$name" ]; then
    resolved=${file%/*}/$name
  elif [ "$kind" = '<' ] && [[ $ours != *" ${name%%/*} "* ]]; then
    return 1
  else
    resolved=$src/$name
  fi
}

bad=0
for folder in "$src"/*/; do
  name=$(basename "$folder")
  if [ -z "${allowed[$name]+x}" ]; then
    echo "unknown source folder (add it to the layer table): src/$name"
    bad=1
    continue
  fi
  while IFS=: read -r file line text; do
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
    resolve "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" || continue
    relative=${resolved#"$src"/}
    if [[ $resolved == "$src"/*/* ]]; then
      target=${relative%%/*}
      case " ${allowed[$name]} " in *" $target "*) continue ;; esac
      target+=/
    else
      target=$(realpath -sm --relative-to="$root" -- "$resolved")
    fi
    echo "${file#"$src"/}:$line includes $target from $name/"
    bad=1
  done < <(grep -rnIE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$folder")
done
exit $bad
