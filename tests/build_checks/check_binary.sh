#!/usr/bin/env bash
# Checks on the built Windows binaries, read with objdump (no Wine needed).
#   check_binary.sh exports OBJDUMP DLL ArApi.h   the DLL exports exactly the AR_FUNCTIONS names
#   check_binary.sh imports OBJDUMP FILE          FILE imports only Windows system DLLs
#   check_binary.sh machine OBJDUMP FILE ARCH     FILE is a PE image for ARCH (x86_64 or i686)
#   check_binary.sh hardening OBJDUMP FILE ARCH   FILE has ASLR, DEP and the stack protector
set -euo pipefail
# objdump's messages and the ranges of sed and tr as the checks expect them: under a Turkish
# locale [a-z] leaves out "i" and binutils print Turkish messages.
export LC_ALL=C

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command=${1:-}
objdump=${2:-}
file=${3:-}
[ -n "$command" ] && [ -n "$objdump" ] && [ -n "$file" ] || fail "usage: $0 exports|imports|machine OBJDUMP FILE [...]"
[ -f "$file" ] || fail "$file was not built"

case "$command" in
  exports)
    header=${4:?ArApi.h}
    # The names in the X(...) list of ArApi.h, in any order.
    expected=$(sed -n 's/^ *X(\(AR_[A-Za-z0-9_]*\),.*/\1/p' "$header" | sort)
    [ "$(echo "$expected" | wc -l)" -eq 30 ] || fail "expected 30 functions in $header, found: $expected"
    # objdump -p lists exports under "[Ordinal/Name Pointer] Table" as "[ n] name".
    actual=$("$objdump" -p "$file" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
      sed -n 's/^[[:space:]]*\[ *[0-9]*\] \(.*\)$/\1/p' | sort)
    if [ "$expected" != "$actual" ]; then
      echo "missing exports:"; comm -23 <(echo "$expected") <(echo "$actual")
      echo "unexpected exports (decorated or extra):"; comm -13 <(echo "$expected") <(echo "$actual")
      fail "$file does not export exactly the 30 functions of $(basename "$header")"
    fi
    echo "OK: $(basename "$file") exports the 30 functions, undecorated"
    ;;
  imports)
    imports=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
    [ -n "$imports" ] || fail "no imports found in $file: objdump output not understood"
    # DLLs every Windows has; a MinGW runtime DLL (libstdc++-6, libgcc_s_*, libwinpthread-1)
    # would be missing on a till.
    allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|ole32|oleaut32|advapi32|version|msvcrt|uxtheme|ws2_32|imm32|winmm|bcrypt|api-ms-win-crt-[a-z0-9-]+|ucrtbase)\.dll$'
    bad=$(echo "$imports" | grep -Ev "$allowed" || true)
    [ -z "$bad" ] || fail "$(basename "$file") imports DLLs that are not part of Windows: $bad"
    echo "OK: $(basename "$file") imports only system DLLs: $(echo $imports)"
    ;;
  machine)
    arch=${4:?ARCH}
    case "$arch" in
      x86_64) want=pei-x86-64 ;;
      i686) want=pei-i386 ;;
      *) fail "unknown architecture $arch" ;;
    esac
    format=$("$objdump" -f "$file" | sed -n 's/.*file format //p' | head -n1)
    [ "$format" = "$want" ] || fail "$(basename "$file") is $format, expected $want for $arch"
    echo "OK: $(basename "$file") is $format"
    ;;
  hardening)
    arch=${4:?ARCH}
    # objdump -p prints the optional header's flags as "DllCharacteristics<TAB>00000160".
    flags=$("$objdump" -p "$file" | sed -n 's/^DllCharacteristics[[:space:]]*\([0-9a-fA-F]\{1,8\}\)$/\1/p' | head -n1)
    [ -n "$flags" ] || fail "no DllCharacteristics in $file: objdump output not understood"
    value=$((16#$flags))
    missing=()
    (( value & 0x0040 )) || missing+=("ASLR (DYNAMIC_BASE)")
    if [ "$arch" = x86_64 ]; then
      (( value & 0x0020 )) || missing+=("64-bit ASLR (HIGH_ENTROPY_VA)")
    fi
    (( value & 0x0100 )) || missing+=("DEP (NX_COMPAT)")
    # Without its relocations an image cannot be moved, whatever the flag says.
    "$objdump" -h "$file" | grep -Eq '^ *[0-9]+ \.reloc ' || missing+=("ASLR (no .reloc section)")
    # The protector's failure call in our functions, not just libssp linked: the fortified
    # functions pull in libssp too, and its own __stack_chk_fail_local calls __stack_chk_fail.
    protected=$("$objdump" -d "$file" | awk '
      /^[0-9a-f]+ <.*>:$/ { function_name = $2; next }
      /call.*<_*__stack_chk_fail>/ && function_name !~ /stack_chk_fail/ { calls++ }
      END { print calls + 0 }')
    [ "$protected" -gt 0 ] || missing+=("stack protector (no call of __stack_chk_fail)")
    [ ${#missing[@]} -eq 0 ] || fail "$(basename "$file") lacks: $(IFS=';'; echo "${missing[*]}" | sed 's/;/, /g')"
    echo "OK: $(basename "$file") has ASLR, DEP and the stack protector (DllCharacteristics 0x$flags, $protected protected calls)"
    ;;
  *)
    fail "unknown check $command"
    ;;
esac
