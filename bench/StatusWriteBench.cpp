// The status file's cost on the poll: the metrics text alone, a look with nothing to write (every tick runs one), and a
// change written (NiloOKC.status and Metrics\nilo_okc.prom, each to a temporary and renamed).
#include <benchmark/benchmark.h>

#include "device/DeviceLibrary.h"
#include "app/AppContext.h"
#include "app/outside/StatusFile.h"
#include "app/outside/StatusMetrics.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFolderWatch.h"
#include "fakes/FakeHost.h"
#include "fakes/FakeView.h"
#include "fakes/TempFolder.h"
#include "posix/Cp1254CodePage.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"
#include "posix/OpenSslSha256.h"
#include "posix/PosixFileSystem.h"

namespace {

void StatusWrite(benchmark::State& state, bool changed) {
  TempFolder folder;
  FakeView view;
  PosixFileSystem files;
  Cp1254CodePage codePage;
  const FixedRegional regional = FixedRegional::Turkish();
  FakeClock clock(1000000);
  FakeHost host;
  DeviceLibrary device;
  LibXmlDom xml;
  FakeFolderWatch watch;
  OpenSslSha256 sha256;
  AppContext ctx(Ports{view, files, codePage, regional, clock, host, device, xml, watch, sha256});
  ctx.DataFolder = folder.Path();
  StartStatus(ctx);
  ctx.flags.DeviceReady = true;
  SetRunState(ctx, RunState::Idle);
  bool printing = false;
  for (auto _ : state) {
    if (changed) {
      printing = !printing;
      printing ? SetPrintingStatus(ctx, u"s1.xml") : SetRunState(ctx, RunState::Idle);
    } else {
      RefreshStatus(ctx);
    }
  }
  if (!files.FileExists(folder.PathOf(u"Metrics\\nilo_okc.prom"))) state.SkipWithError("no metrics file");
}

void BM_MetricsText(benchmark::State& state) {
  ProgramStatus status;
  status.version = u"1.0.0.7";
  status.architecture = u"x64";
  status.state = RunState::Idle;
  status.failures[FailCode::FileRefused] = 3;
  for (auto _ : state) benchmark::DoNotOptimize(StatusMetricsText(status, true, 1772863200));
  state.counters["bytes"] = static_cast<double>(StatusMetricsText(status, true, 1772863200).size());
}
BENCHMARK(BM_MetricsText)->Unit(benchmark::kMicrosecond);

void BM_StatusLookNothingChanged(benchmark::State& state) { StatusWrite(state, false); }
void BM_StatusChangeWritten(benchmark::State& state) { StatusWrite(state, true); }
BENCHMARK(BM_StatusLookNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusChangeWritten)->Unit(benchmark::kMicrosecond);

}  // namespace
