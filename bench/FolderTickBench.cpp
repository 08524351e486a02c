// One poll of the exchange folder when 10,000 sale files are already seen: with its listing
// (a change was reported), and when the folder watch reports nothing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "device/DeviceLibrary.h"
#include "app/sale/ExchangeFolder.h"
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
#include "app/AppContext.h"

namespace {

void FolderTick(benchmark::State& state, bool changed) {
  TempFolder folder;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    std::ofstream(folder.NativePath() + "/sale" + std::to_string(i) + ".xml") << "<satis/>";
  }
  FakeView view;
  PosixFileSystem files;
  Cp1254CodePage codePage;
  const FixedRegional regional = FixedRegional::Turkish();
  FakeClock clock;
  FakeHost host;
  DeviceLibrary device;
  LibXmlDom xml;
  FakeFolderWatch watch;
  watch.quiet = !changed;
  OpenSslSha256 sha256;
  AppContext ctx(Ports{view, files, codePage, regional, clock, host, device, xml, watch, sha256});
  ctx.DataFolder = folder.Path();
  ExchangeFolder exchange;
  exchange.MarkPresentSaleFilesSeen(ctx);
  exchange.NextSaleFile(ctx);
  for (auto _ : state) {
    const std::u16string next = exchange.NextSaleFile(ctx);
    if (!next.empty()) state.SkipWithError("a seen file was picked");
  }
}

void BM_FolderTickAllSeen(benchmark::State& state) { FolderTick(state, true); }
void BM_FolderTickNothingChanged(benchmark::State& state) { FolderTick(state, false); }
BENCHMARK(BM_FolderTickAllSeen)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderTickNothingChanged)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
