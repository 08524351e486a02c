#!/usr/bin/env bash
# The example clients (examples/clients) against the real Nilo.exe under Wine with the stand-in
# register, through the data folder: the Python client and the C# client (built with Mono's mcs
# as C# 5) run natively on the Linux side of the folder the Wine program uses.
#   a valid sale      -> "BASILDI" with the numbers the register gave (the status file's SonZNo/SonFisNo)
#   a refused sale    -> "BASILMADI" with the reason file's code; the answer files are gone afterwards
#   an unpaired Nilo  -> "HAZIR DEĞİL", and nothing written into the folder
#   clients_e2e.sh BIN_DIR SOURCE_DIR
# In the test command's Wine slot (its prefix and display); alone, in the build tree's prefix
# under its own Xvfb, one run at a time.
set -u
bin=$1
src=$2

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=tr_TR.UTF-8
unset LC_ALL
wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

# The slot ctest handed out, laid out as tools/wine-slots.sh does.
allocation=${CTEST_RESOURCE_GROUP_0_WINSLOT:-}
slot_dir=${NILO_WINE_SLOTS:-}/winslot-${allocation#id:}
slot_dir=${slot_dir%%,*}
if [ -n "$allocation" ] && [ -s "$slot_dir/prefix" ] && [ -s "$slot_dir/display" ]; then
  export WINEPREFIX DISPLAY
  WINEPREFIX=$(cat "$slot_dir/prefix")
  DISPLAY=$(cat "$slot_dir/display")
else
  export WINEPREFIX=${WINEPREFIX:-$(cd "$bin/.." && pwd)/wine-prefix}
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
  fi
  exec 8>"$WINEPREFIX.lock"
  flock 8
fi

echo "wine prefix $WINEPREFIX, display $DISPLAY"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
windows_path() { echo "Z:${1//\//\\}"; }
ctl() { timeout 120 "$wine" "$bin/nilo_ctl.exe" "$@" </dev/null; }

till=$(mktemp -d /tmp/nilo-clients.XXXXXX)
finish() {
  # Nothing of ours left running in the slot, whatever happened.
  ctl exit >/dev/null 2>&1
  if [ $failures -gt 0 ] || [ -z "$allocation" ]; then "$wineserver" -k >/dev/null 2>&1; fi
  rm -rf "$till"
}
trap finish EXIT

# The clients, built and checked before Nilo starts.
if ! mcs -langversion:5 -warnaserror+ -out:"$till/NiloClient.exe" "$src/examples/clients/NiloClient.cs"; then
  echo "FAIL: the C# client does not build as C# 5"
  exit 1
fi
python_client() { timeout 120 python3 "$src/examples/clients/nilo_client.py" "$@"; }
csharp_client() { timeout 120 mono "$till/NiloClient.exe" "$@"; }

sync="$till/Kasa/Sync"
data="$sync/KASA1.kasiyer"
mkdir -p "$data" "$till/sim"
: >"$till/Kasa/Ormanta.Exe"
cp "$bin/Nilo.exe" "$bin/libArExternalEasy.dll" "$sync/"
printf '%s\r\n' 3 KR5807491359 1 120 1 "" >"$data/NiloOKC.ini"
export NILO_SIM_CONFIG
NILO_SIM_CONFIG=$(windows_path "$till/sim/sim.ini")

# Starts Nilo with these lines of stand-in settings; waits until its status file says $1.
start_nilo() {
  local want=$1 deadline
  shift
  printf 'state = %s\r\njournal = %s\r\n' "$(windows_path "$till/sim/state.txt")" \
    "$(windows_path "$till/sim/journal.txt")" >"$till/sim/sim.ini"
  printf '%s\r\n' "$@" >>"$till/sim/sim.ini"
  ctl start "$(windows_path "$sync/Nilo.exe")" KASA1 kasiyer >/dev/null || return 1
  deadline=$((SECONDS + 90))
  until grep -q "^Durum=$want" "$data/NiloOKC.status" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.3
  done
}

status_key() { tr -d '\r' <"$data/NiloOKC.status" | sed -n "s/^$1=//p"; }

# Only the status file, the settings, the pairing result and the kept logs may be left.
folder_is_clean() {
  local left
  left=$(cd "$data" && ls -A | grep -v -x -e NiloOKC.status -e NiloOKC.ini -e NiloOKC.inflight \
    -e init.done -e init.fail -e Loglar -e Metrics || true)
  [ -z "$left" ] || { echo "left in the data folder: $left"; return 1; }
}

if ! start_nilo HAZIR; then
  fail "Nilo did not become ready"
  exit 1
fi

for client in python_client csharp_client; do
  echo "--- $client"
  out=$($client "$data" "$src/examples/01-plain-sale.xml")
  status=$?
  echo "$out"
  expected="BASILDI: ZNo=$(status_key SonZNo) FNo=$(status_key SonFisNo)"
  [ $status = 0 ] || fail "$client: a valid sale ended with $status"
  [ "$(tail -1 <<<"$out")" = "$expected" ] || fail "$client: expected '$expected'"
  folder_is_clean || fail "$client: answer files of the printed sale left"

  out=$($client "$data" "$src/examples/04-refused-no-payment.xml")
  status=$?
  echo "$out"
  [ $status = 1 ] || fail "$client: a refused sale ended with $status"
  grep -q '^BASILMADI: Kod=FILE_REFUSED Mesaj=.* Kalici=1$' <<<"$out" ||
    fail "$client: the refusal's reason was not read"
  folder_is_clean || fail "$client: answer files of the refused sale left"
done
receipts=$(grep -c 'AR_begin_sale_receipt' "$till/sim/journal.txt" 2>/dev/null || true)

ctl exit >/dev/null || fail "Nilo did not end on the exit request"

# Unpaired: the register refuses the port, Nilo says ESLESMEDI and the clients send nothing.
rm -f "$data/init.done" "$data/init.fail"
if ! start_nilo ESLESMEDI "result AR_config_add_serial_interface = -5"; then
  fail "Nilo did not report the failed pairing"
else
  for client in python_client csharp_client; do
    echo "--- $client, unpaired"
    out=$($client "$data" "$src/examples/01-plain-sale.xml")
    status=$?
    echo "$out"
    [ $status = 2 ] || fail "$client: sending to an unpaired Nilo ended with $status"
    grep -q "^HAZIR DEĞİL: Nilo yazarkasaya bağlanamadı" <<<"$out" || fail "$client: no 'not ready' for the cashier"
    folder_is_clean || fail "$client: wrote into the folder of an unpaired Nilo"
  done
  ctl exit >/dev/null || fail "Nilo did not end on the exit request"
fi

echo "receipts opened on the stand-in: ${receipts:-0}"
[ $failures = 0 ] && echo "clients: all passed"
exit $((failures > 0))
