// Reading a sale file of 1, 100 and 1,000 lines: once per read (the program's way) against a
// load of the file for every value read (the baseline).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "exchange/SaleFileReader.h"
#include "fakes/TempFolder.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"

namespace {

constexpr const char16_t* kLineFields[] = {u"barkod", u"adi", u"miktar", u"fiyat", u"Brut_Fiyat",
                                           u"Satır_Iskonto_Oran", u"Satır_Iskonto_Tutar",
                                           u"departman"};

std::string SaleXml(int lines) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satis><fistipi>satis</fistipi>"
      "<tarih>15.06.2017</tarih><toplam>30.50</toplam><nakit>30.50</nakit><kredikarti>0</kredikarti>"
      "<acik>0</acik><matrahsiz>0</matrahsiz><Fis_Iskonto_Tutar>0</Fis_Iskonto_Tutar><satirlar>";
  for (int i = 0; i < lines; ++i) {
    xml += "<satir><barkod>100" + std::to_string(i) + "</barkod><adi>Ürün " + std::to_string(i) +
           "</adi><miktar>2</miktar><fiyat>2.50</fiyat><Brut_Fiyat>2.50</Brut_Fiyat>"
           "<Satır_Iskonto_Oran>0</Satır_Iskonto_Oran><Satır_Iskonto_Tutar>0</Satır_Iskonto_Tutar>"
           "<departman>1</departman></satir>";
  }
  return xml + "</satirlar></satis>\n";
}

struct SaleFile {
  TempFolder folder;
  std::u16string path;
  explicit SaleFile(int lines) : path(folder.PathOf(u"s1.xml")) {
    std::ofstream(folder.NativePath() + "/s1.xml", std::ios::binary) << SaleXml(lines);
  }
};

void BM_ReadSaleOnce(benchmark::State& state) {
  const SaleFile file(static_cast<int>(state.range(0)));
  const LibXmlDom dom;
  const FixedRegional regional = FixedRegional::Turkish();
  SaleRecords records;
  TextLines rows;
  for (auto _ : state) {
    const bool ok = xml_opr::CreateSaleDetailFromXML(file.path, dom, regional, records, rows);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("sale refused");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadSaleOnce)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same line values read with a fresh load of the file for each one.
void BM_ReadSaleLoadPerValue(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const SaleFile file(lines);
  const LibXmlDom dom;
  for (auto _ : state) {
    for (int i = 0; i < lines; ++i) {
      for (const char16_t* field : kLineFields) {
        auto loaded = dom.Load(file.path);
        benchmark::DoNotOptimize(loaded.document->ChildText(u"/satis/satirlar/satir", i, field));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ReadSaleLoadPerValue)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSaleLoadPerValue)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
