// Any bytes as a sale file: loading, selecting and reading must neither crash nor leak, and an
// accepted sale must satisfy the acceptance rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/SaleFileReader.h"
#include "port/XmlDom.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LibXmlDom dom;
  for (const FixedRegional& regional : {FixedRegional::Turkish(), FixedRegional::English()}) {
    SaleRecords records;
    TextLines rows;
    // The sale road reads a file's bytes once and hands them over.
    if (!xml_opr::CreateSaleDetailFromBytes(bytes, dom, regional, records, rows)) continue;
    const Fis_Dtl& sale = records.Sale;
    Check(!sale.Fis_Tip.empty());
    Check(sale.Fis_Nakit != 0 || sale.Fis_Banka != 0 || sale.Fis_Acik != 0);
    Check(records.SaleLines.size() >= 2);
    for (std::size_t i = 1; i < records.SaleLines.size(); ++i) {
      Check(!records.SaleLines[i].Stk_Adi.empty() && records.SaleLines[i].Stk_Miktar != -1);
    }
    for (std::size_t i = 1; i < records.CashPayments.size(); ++i) Check(records.CashPayments[i].Tahsilat_Tutar != -1);
    for (std::size_t i = 1; i < records.CardPayments.size(); ++i) Check(records.CardPayments[i].Tahsilat_Tutar != -1);
  }
  return 0;
}
