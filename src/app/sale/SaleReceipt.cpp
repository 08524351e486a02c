#include "app/sale/SaleReceipt.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "common/TextRules.h"
#include "common/TrToAscii.h"
#include "app/sale/InvoiceNumber.h"
#include "app/sale/SaleTexts.h"
#include "app/sale/SaleErrors.h"
#include "app/sale/SaleNumbers.h"
#include "app/sale/SaleRun.h"
#include "exchange/SaleFileReader.h"
#include "port/View.h"
#include "app/AppContext.h"

namespace {

constexpr int kDescriptionChars = 23;
constexpr int kDiscountDescriptionChars = 20;
constexpr int kFooterWidth = 24;
constexpr int kPlu = 1;

std::u16string FoldedName(const Stk_Lst& line) { return TrToAscii(TrimBlanks(line.Stk_Adi)); }

bool Detailed(const SaleRun& run) { return run.SaleDetailed; }

std::u16string Amount(const SaleRun& run, double value) {
  return AmountText(value, run.ctx.ports.regional);
}

std::u16string CustomerNumber(const Fis_Dtl& sale) {
  return sale.Fis_TCK_Num.empty() ? sale.Fis_VKN_Num : sale.Fis_TCK_Num;
}

TReceiptItem BuildItem(const SaleRun& run, const Stk_Lst& line) {
  TReceiptItem item{};
  const std::u16string name = FoldedName(line);
  const size_t chars = std::min<size_t>(name.size(), kDescriptionChars);
  for (size_t i = 0; i < chars; ++i) item.description[i] = static_cast<char>(name[i] & 0xFF);
  item.qty = line.Stk_Miktar;
  item.price = Detailed(run) ? line.Stk_Brut_Fiyat : line.Stk_Fiyat;
  item.section = line.Stk_Departman;
  item.plu = kPlu;
  return item;
}

// "3xNAME", "0,50xNAME" or just the name for one piece; cut to 20 characters.
std::u16string DiscountDescription(const SaleRun& run, const Stk_Lst& line) {
  std::u16string text;
  const double qty = line.Stk_Miktar;
  if (qty == 1) {
    text = FoldedName(line);
  } else {
    const bool whole = std::ceil(qty) == std::trunc(qty);
    text = (whole ? IntText(static_cast<std::int64_t>(std::trunc(qty))) : Amount(run, qty)) + u"x" +
           FoldedName(line);
  }
  return text.substr(0, kDiscountDescriptionChars);
}

void SendInvoiceInformation(SaleRun& run) {
  AppContext& ctx = run.ctx;
  const Fis_Dtl& sale = run.Sale.Sale;
  DeviceLibrary& device = ctx.ports.device;
  const std::string customer = ctx.DeviceText(TrToAscii(CustomerNumber(sale)));
  switch (sale.Fis_Fat_Tip) {
    case 0: {
      const InvoiceNumber number = SplitInvoiceNumber(sale.Fis_Fat_Num);
      const auto sequence = SequenceNumber(number);
      if (!sequence) {
        run.LastError = kInvoiceNumberInvalid;
        return;
      }
      device.BillInfoReceipt(ctx.DeviceId(), customer, ctx.DeviceText(TrToAscii(number.series)),
                             *sequence);
      break;
    }
    case 1:
      device.EBillInfoReceipt(ctx.DeviceId(), customer);
      break;
    case 2:
      device.EArchiveInfoReceipt(ctx.DeviceId(), customer);
      break;
    default:
      break;
  }
}

void SendLines(SaleRun& run, const std::u16string& name, std::vector<TReceiptItem>& BasketItems) {
  AppContext& ctx = run.ctx;
  const auto& lines = run.Sale.SaleLines;
  const size_t n = RecordCount(lines);
  ctx.Log(name + (run.Sale.Sale.Fis_Tip == u"satis" ? sale_text::kSaleStarting
                                                     : sale_text::kInvoiceStarting));
  // The library keeps pointers to the items until the basket is destroyed.
  BasketItems.assign(n, TReceiptItem{});
  if (Detailed(run)) ctx.ports.device.PrintInfoLines(ctx.DeviceId(), 2, 2, sale_text::kProductsHeader);
  for (size_t i = 1; i <= n; ++i) {
    TReceiptItem& item = BasketItems[i - 1];
    item = BuildItem(run, lines[i]);
    run.LastError = ctx.ports.device.AddItemToBasket(ctx.DeviceId(), run.DeviceStatus, &item);
    ctx.ports.view.ProcessMessages();
    if (run.LastError != 0) {
      ctx.Log(sale_text::kItemRefused);
      break;
    }
    ctx.Log(Amount(run, lines[i].Stk_Miktar) + u" x " + FoldedName(lines[i]));
  }
  if (run.LastError == 0) {
    run.LastError = ctx.ports.device.PrintReceiptProductItems(ctx.DeviceId(), run.DeviceStatus);
  }
}

void SendLineDiscounts(SaleRun& run) {
  AppContext& ctx = run.ctx;
  const auto& lines = run.Sale.SaleLines;
  bool first = true;
  for (size_t i = 1; i <= RecordCount(lines); ++i) {
    const Stk_Lst& line = lines[i];
    if (line.Stk_Isk_Tutar == 0) continue;
    if (run.LastError != 0) {
      ctx.Log(sale_text::kLineDiscountRefused);
      break;
    }
    if (first) {
      first = false;
      ctx.Log(sale_text::kRule);
      ctx.ports.device.FeedPrinterPaper(ctx.DeviceId(), 1);
      ctx.ports.device.PrintInfoLines(ctx.DeviceId(), 1, 2, sale_text::kLineDiscountsHeader);
    }
    const std::u16string description = DiscountDescription(run, line);
    ctx.Log(description + u" (" + Amount(run, line.Stk_Isk_Tutar) + sale_text::kDiscountSuffix);
    run.LastError = ctx.ports.device.ReceiptAdjustment(
        ctx.DeviceId(), ctx.DeviceText(description), line.Stk_Isk_Tutar, run.DeviceStatus);
  }
}

void SendReceiptDiscount(SaleRun& run) {
  AppContext& ctx = run.ctx;
  const double discount = run.Sale.Sale.Fis_Isk_Tutar;
  ctx.Log(sale_text::kRule);
  ctx.Log(sale_text::kReceiptDiscount + Amount(run, discount) + u")");
  ctx.ports.device.FeedPrinterPaper(ctx.DeviceId(), 1);
  ctx.ports.device.PrintInfoLines(ctx.DeviceId(), 1, 2, sale_text::kReceiptDiscountsHeader);
  run.LastError = ctx.ports.device.ReceiptAdjustment(
      ctx.DeviceId(), sale_text::kReceiptDiscountText, discount, run.DeviceStatus);
}

void SendSubtotal(SaleRun& run) {
  AppContext& ctx = run.ctx;
  if (run.LastError != 0) {
    ctx.Log(sale_text::kNoSubtotal);
    return;
  }
  double subtotal = 0;
  ctx.ports.device.FeedPrinterPaper(ctx.DeviceId(), 1);
  run.LastError = ctx.ports.device.ReceiptSubtotal(ctx.DeviceId(), run.DeviceStatus, &subtotal);
  ctx.Log(sale_text::kRule);
  ctx.Log(sale_text::kSubtotal + Amount(run, run.Sale.Sale.Fis_Toplam));
}

void SendFooter(SaleRun& run) {
  AppContext& ctx = run.ctx;
  const std::u16string note = TrimBlanks(run.SaleFooterNote);
  if (note.empty()) return;
  const int pad = std::max(0, (kFooterWidth - static_cast<int>(note.size())) / 2);
  const std::u16string spaces(static_cast<size_t>(pad), u' ');
  ctx.ports.device.PrintInfoLines(ctx.DeviceId(), 4, 2,
                                  ctx.DeviceText(spaces + TrToAscii(note) + spaces));
}

// One payment and the subtotal the register wants after it; true when it was taken.
bool Pay(SaleRun& run, const char* text, int type, double amount) {
  AppContext& ctx = run.ctx;
  double subtotal = 0;
  run.LastError = ctx.ports.device.PaymentItem(ctx.DeviceId(), text, type, amount, run.DeviceStatus);
  ctx.ports.device.ReceiptSubtotal(ctx.DeviceId(), run.DeviceStatus, &subtotal);
  return run.LastError == 0;
}

void SendPayments(SaleRun& run) {
  AppContext& ctx = run.ctx;
  const Fis_Dtl& sale = run.Sale.Sale;
  if (sale.Fis_Matrahsiz != 0) {
    run.LastError = ctx.ports.device.PrintPharmacyItem(
        ctx.DeviceId(), ctx.DeviceText(TrToAscii(CustomerNumber(sale))), sale.Fis_Matrahsiz);
    if (run.LastError == 0) ctx.Log(sale_text::kUntaxed + Amount(run, sale.Fis_Matrahsiz));
  }
  if (sale.Fis_Banka != 0 && run.LastError == 0) {
    const auto& cards = run.Sale.CardPayments;
    for (size_t j = 1; j <= RecordCount(cards); ++j) {
      if (!Pay(run, sale_text::kCardPayment, ar_const::kPaymentCard, cards[j].Tahsilat_Tutar)) break;
      ctx.Log(sale_text::kCard + cards[j].Banka_Adi + u")" + Amount(run, cards[j].Tahsilat_Tutar));
    }
  }
  if (sale.Fis_Nakit != 0 && run.LastError == 0 &&
      Pay(run, sale_text::kCashPayment, ar_const::kPaymentCash, sale.Fis_Nakit)) {
    ctx.Log(sale_text::kCash + Amount(run, sale.Fis_Nakit));
  }
  if (sale.Fis_Acik != 0 && run.LastError == 0 &&
      Pay(run, sale_text::kOpenAccountPayment, ar_const::kPaymentCash, sale.Fis_Acik)) {
    ctx.Log(sale_text::kOpenAccount + Amount(run, sale.Fis_Acik));
  }
  if (run.LastError != 0) ctx.Log(sale_text::kPaymentRefused);
}

}  // namespace

void PrintReceipt(SaleRun& run, std::vector<TReceiptItem>& BasketItems) {
  AppContext& ctx = run.ctx;
  const std::u16string name = ctx.InFlight.sale->name;
  const Fis_Dtl& sale = run.Sale.Sale;
  SaleInFlight& inFlight = *ctx.InFlight.sale;
  run.DeviceStatus = ctx.ports.device.BeginSaleReceipt(ctx.DeviceId());
  inFlight.handle = run.DeviceStatus;
  ReadNumbersBeforeItems(run);
  if (sale.Fis_Tip == u"fatura" && run.LastError == 0) SendInvoiceInformation(run);
  if ((sale.Fis_Tip == u"satis" || sale.Fis_Tip == u"fatura") && run.LastError == 0) {
    SendLines(run, name, BasketItems);
    if (Detailed(run) && run.LastError == 0) {
      SendLineDiscounts(run);
      if (run.LastError == 0 && sale.Fis_Isk_Tutar != 0) SendReceiptDiscount(run);
    }
    SendSubtotal(run);
  }
  if (run.LastError == 0) {
    SendFooter(run);
    SendPayments(run);
  }
  ctx.Log(sale_text::kClosing);
  const int closed = ctx.ports.device.DestroyBasket(ctx.DeviceId(), run.DeviceStatus);
  inFlight.failure = run.LastError != 0 ? run.LastError : closed;
}
