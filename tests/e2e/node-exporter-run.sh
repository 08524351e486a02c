#!/usr/bin/env bash
# Runs an e2e test command with Debian's node_exporter reading the till's metrics folder:
#   node-exporter-run.sh COMMAND...   (tools/wine-run.sh nilo_e2e.exe --gtest_filter=...)
# The till's root is laid in a Linux folder made here (NILO_E2E_TILL_ROOT, as Wine names it), so
# the exporter's textfile collector can point at <root>\Kasa\Sync\KASA1.kasiyer\Metrics before
# the program makes it. Only the textfile collector runs, on a free port of 127.0.0.1 given to
# the test as NILO_E2E_METRICS_PORT. A missing exporter fails the test: the test command installs it.
set -u
exporter=/usr/bin/prometheus-node-exporter
if [ ! -x "$exporter" ]; then
  echo "node-exporter-run: $exporter is missing (Debian's prometheus-node-exporter; tools/setup.sh installs it)" >&2
  exit 1
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/nilo-metrics-XXXXXX")
metrics="$root/till/Kasa/Sync/KASA1.kasiyer/Metrics"
log="$root/node-exporter.log"
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# A port another program holds makes the exporter end at once: another port is tried.
port=""
for attempt in $(seq 1 20); do
  candidate=$((20000 + RANDOM % 40000))
  listening "$candidate" && continue
  "$exporter" --collector.disable-defaults --collector.textfile --collector.textfile.directory="$metrics" \
    --web.disable-exporter-metrics \
    --web.listen-address="127.0.0.1:$candidate" >"$log" 2>&1 &
  pid=$!
  for wait in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    listening "$candidate" && break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null && listening "$candidate"; then
    port=$candidate
    break
  fi
  wait "$pid" 2>/dev/null
  pid=""
done
if [ -z "$port" ]; then
  echo "node-exporter-run: node_exporter did not start on 127.0.0.1; its last words:" >&2
  cat "$log" >&2
  exit 1
fi

export NILO_E2E_METRICS_PORT=$port
export NILO_E2E_TILL_ROOT="Z:${root//\//\\}\\till\\"
"$@"
status=$?
if [ $status != 0 ]; then
  echo "node-exporter-run: node_exporter's log:" >&2
  tail -20 "$log" >&2
fi
exit $status
