#include "app/SaleReceipt.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/NumberText.h"
#include "common/TextRules.h"
#include "common/TrToAscii.h"
#include "app/InvoiceNumber.h"
#include "app/SaleTexts.h"
#include "app/ExchangeFolder.h"
#include "app/SaleOutcome.h"
#include "app/SaleRecordFile.h"
#include "exchange/SaleFileReader.h"
#include "port/View.h"
#include "app/AppContext.h"

namespace {

constexpr int kDescriptionChars = 23;
constexpr int kDiscountDescriptionChars = 20;
constexpr int kFooterWidth = 24;
constexpr int kPlu = 1;

std::u16string FoldedName(const Stk_Lst& line) { return TrToAscii(TrimBlanks(line.Stk_Adi)); }

bool Detailed(const AppContext& ctx) { return ctx.SaleDetailed; }

std::u16string Amount(const AppContext& ctx, double value) {
  return AmountText(value, ctx.ports.regional);
}

std::u16string CustomerNumber(const Fis_Dtl& sale) {
  return sale.Fis_TCK_Num.empty() ? sale.Fis_VKN_Num : sale.Fis_TCK_Num;
}

TReceiptItem BuildItem(const AppContext& ctx, const Stk_Lst& line) {
  TReceiptItem item{};
  const std::u16string name = FoldedName(line);
  const size_t chars = std::min<size_t>(name.size(), kDescriptionChars);
  for (size_t i = 0; i < chars; ++i) item.description[i] = static_cast<char>(name[i] & 0xFF);
  item.qty = line.Stk_Miktar;
  item.price = Detailed(ctx) ? line.Stk_Brut_Fiyat : line.Stk_Fiyat;
  item.section = line.Stk_Departman;
  item.plu = kPlu;
  return item;
}

// "3xNAME", "0,50xNAME" or just the name for one piece; cut to 20 characters.
std::u16string DiscountDescription(const AppContext& ctx, const Stk_Lst& line) {
  std::u16string text;
  const double qty = line.Stk_Miktar;
  if (qty == 1) {
    text = FoldedName(line);
  } else {
    const bool whole = std::ceil(qty) == std::trunc(qty);
    text = (whole ? IntText(static_cast<std::int64_t>(std::trunc(qty))) : Amount(ctx, qty)) + u"x" +
           FoldedName(line);
  }
  return text.substr(0, kDiscountDescriptionChars);
}

void SendInvoiceInformation(AppContext& ctx) {
  const Fis_Dtl& sale = ctx.Sale.Sale;
  DeviceLibrary& device = ctx.ports.device;
  const std::string customer = ctx.DeviceText(TrToAscii(CustomerNumber(sale)));
  switch (sale.Fis_Fat_Tip) {
    case 0: {
      const InvoiceNumber number = SplitInvoiceNumber(sale.Fis_Fat_Num);
      const auto sequence = SequenceNumber(number);
      if (!sequence) {
        ctx.LastError = kInvoiceNumberInvalid;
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

void SendLines(AppContext& ctx, const std::u16string& name) {
  const auto& lines = ctx.Sale.SaleLines;
  const size_t n = RecordCount(lines);
  ctx.Log(name + (ctx.Sale.Sale.Fis_Tip == u"satis" ? sale_text::kSaleStarting
                                                     : sale_text::kInvoiceStarting));
  // The library keeps pointers to the items until the basket is destroyed.
  ctx.BasketItems.assign(n, TReceiptItem{});
  if (Detailed(ctx)) ctx.ports.device.PrintInfoLines(ctx.DeviceId(), 2, 2, sale_text::kProductsHeader);
  for (size_t i = 1; i <= n; ++i) {
    TReceiptItem& item = ctx.BasketItems[i - 1];
    item = BuildItem(ctx, lines[i]);
    ctx.LastError = ctx.ports.device.AddItemToBasket(ctx.DeviceId(), ctx.DeviceStatus, &item);
    ctx.ports.view.ProcessMessages();
    if (ctx.LastError != 0) {
      ctx.Log(sale_text::kItemRefused);
      break;
    }
    ctx.Log(Amount(ctx, lines[i].Stk_Miktar) + u" x " + FoldedName(lines[i]));
  }
  if (ctx.LastError == 0) {
    ctx.LastError = ctx.ports.device.PrintReceiptProductItems(ctx.DeviceId(), ctx.DeviceStatus);
  }
}

void SendLineDiscounts(AppContext& ctx) {
  const auto& lines = ctx.Sale.SaleLines;
  bool first = true;
  for (size_t i = 1; i <= RecordCount(lines); ++i) {
    const Stk_Lst& line = lines[i];
    if (line.Stk_Isk_Tutar == 0) continue;
    if (ctx.LastError != 0) {
      ctx.Log(sale_text::kLineDiscountRefused);
      break;
    }
    if (first) {
      first = false;
      ctx.Log(sale_text::kRule);
      ctx.ports.device.FeedPrinterPaper(ctx.DeviceId(), 1);
      ctx.ports.device.PrintInfoLines(ctx.DeviceId(), 1, 2, sale_text::kLineDiscountsHeader);
    }
    const std::u16string description = DiscountDescription(ctx, line);
    ctx.Log(description + u" (" + Amount(ctx, line.Stk_Isk_Tutar) + sale_text::kDiscountSuffix);
    ctx.LastError = ctx.ports.device.ReceiptAdjustment(
        ctx.DeviceId(), ctx.DeviceText(description), line.Stk_Isk_Tutar, ctx.DeviceStatus);
  }
}

void SendReceiptDiscount(AppContext& ctx) {
  const double discount = ctx.Sale.Sale.Fis_Isk_Tutar;
  ctx.Log(sale_text::kRule);
  ctx.Log(sale_text::kReceiptDiscount + Amount(ctx, discount) + u")");
  ctx.ports.device.FeedPrinterPaper(ctx.DeviceId(), 1);
  ctx.ports.device.PrintInfoLines(ctx.DeviceId(), 1, 2, sale_text::kReceiptDiscountsHeader);
  ctx.LastError = ctx.ports.device.ReceiptAdjustment(
      ctx.DeviceId(), sale_text::kReceiptDiscountText, discount, ctx.DeviceStatus);
}

void SendSubtotal(AppContext& ctx) {
  if (ctx.LastError != 0) {
    ctx.Log(sale_text::kNoSubtotal);
    return;
  }
  double subtotal = 0;
  ctx.ports.device.FeedPrinterPaper(ctx.DeviceId(), 1);
  ctx.LastError = ctx.ports.device.ReceiptSubtotal(ctx.DeviceId(), ctx.DeviceStatus, &subtotal);
  ctx.Log(sale_text::kRule);
  ctx.Log(sale_text::kSubtotal + Amount(ctx, ctx.Sale.Sale.Fis_Toplam));
}

void SendFooter(AppContext& ctx) {
  const std::u16string note = TrimBlanks(ctx.SaleFooterNote);
  if (note.empty()) return;
  const int pad = std::max(0, (kFooterWidth - static_cast<int>(note.size())) / 2);
  const std::u16string spaces(static_cast<size_t>(pad), u' ');
  ctx.ports.device.PrintInfoLines(ctx.DeviceId(), 4, 2,
                                  ctx.DeviceText(spaces + TrToAscii(note) + spaces));
}

// One payment and the subtotal the register wants after it; true when it was taken.
bool Pay(AppContext& ctx, const char* text, int type, double amount) {
  double subtotal = 0;
  ctx.LastError = ctx.ports.device.PaymentItem(ctx.DeviceId(), text, type, amount, ctx.DeviceStatus);
  ctx.ports.device.ReceiptSubtotal(ctx.DeviceId(), ctx.DeviceStatus, &subtotal);
  return ctx.LastError == 0;
}

void SendPayments(AppContext& ctx) {
  const Fis_Dtl& sale = ctx.Sale.Sale;
  if (sale.Fis_Matrahsiz != 0) {
    ctx.LastError = ctx.ports.device.PrintPharmacyItem(
        ctx.DeviceId(), ctx.DeviceText(TrToAscii(CustomerNumber(sale))), sale.Fis_Matrahsiz);
    if (ctx.LastError == 0) ctx.Log(sale_text::kUntaxed + Amount(ctx, sale.Fis_Matrahsiz));
  }
  if (sale.Fis_Banka != 0 && ctx.LastError == 0) {
    const auto& cards = ctx.Sale.CardPayments;
    for (size_t j = 1; j <= RecordCount(cards); ++j) {
      if (!Pay(ctx, sale_text::kCardPayment, ar_const::kPaymentCard, cards[j].Tahsilat_Tutar)) break;
      ctx.Log(sale_text::kCard + cards[j].Banka_Adi + u")" + Amount(ctx, cards[j].Tahsilat_Tutar));
    }
  }
  if (sale.Fis_Nakit != 0 && ctx.LastError == 0 &&
      Pay(ctx, sale_text::kCashPayment, ar_const::kPaymentCash, sale.Fis_Nakit)) {
    ctx.Log(sale_text::kCash + Amount(ctx, sale.Fis_Nakit));
  }
  if (sale.Fis_Acik != 0 && ctx.LastError == 0 &&
      Pay(ctx, sale_text::kOpenAccountPayment, ar_const::kPaymentCash, sale.Fis_Acik)) {
    ctx.Log(sale_text::kOpenAccount + Amount(ctx, sale.Fis_Acik));
  }
  if (ctx.LastError != 0) ctx.Log(sale_text::kPaymentRefused);
}

// Everything from opening the basket to closing it, for a sale that was read.
void PrintReceipt(AppContext& ctx, const std::u16string& name) {
  const Fis_Dtl& sale = ctx.Sale.Sale;
  SaleInFlight& inFlight = *ctx.InFlight.sale;
  ctx.DeviceStatus = ctx.ports.device.BeginSaleReceipt(ctx.DeviceId());
  inFlight.handle = ctx.DeviceStatus;
  ReadNumbersBeforeItems(ctx);
  if (sale.Fis_Tip == u"fatura" && ctx.LastError == 0) SendInvoiceInformation(ctx);
  if ((sale.Fis_Tip == u"satis" || sale.Fis_Tip == u"fatura") && ctx.LastError == 0) {
    SendLines(ctx, name);
    if (Detailed(ctx) && ctx.LastError == 0) {
      SendLineDiscounts(ctx);
      if (ctx.LastError == 0 && sale.Fis_Isk_Tutar != 0) SendReceiptDiscount(ctx);
    }
    SendSubtotal(ctx);
  }
  if (ctx.LastError == 0) {
    SendFooter(ctx);
    SendPayments(ctx);
  }
  ctx.Log(sale_text::kClosing);
  const int closed = ctx.ports.device.DestroyBasket(ctx.DeviceId(), ctx.DeviceStatus);
  inFlight.failure = ctx.LastError != 0 ? ctx.LastError : closed;
}

void HandleSale(AppContext& ctx, const std::u16string& name) {
  // The file as it is now: an answer goes only onto this file, not onto a later one of the
  // same name.
  const FileProbe probe = Probe(ctx, ctx.DataPath(name));
  if (probe.presence != Presence::There) {
    // Gone before it was taken, or not known: a later listing decides.
    ctx.Seen.RemoveIgnoringCase(name);
    return;
  }
  // Written down before the register hears of the sale, so a crash cannot lose it.
  ctx.InFlight.sale = SaleInFlight{name};
  ctx.InFlight.sale->file = probe.stamp;
  if (!SaveSaleRecord(ctx)) {
    ctx.InFlight.sale.reset();
    ctx.Seen.RemoveIgnoringCase(name);  // picked again on a later tick
    return;
  }
  const std::u16string path = OpenSaleFile(ctx, name);
  SetPrintingStatus(ctx, name);  // status file
  ctx.SaleDetailed = ctx.settings.ReceiptMethod == 1;
  ctx.SaleFooterNote = ctx.settings.FooterNote;
  SaleRefusal refusal;
  if (!xml_opr::CreateSaleDetailFromXML(path, ctx.ports.xml, ctx.ports.regional, ctx.Sale,
                                        ctx.XmlRows, &refusal)) {
    ctx.InFlight.sale->failure = kSaleNotRead;
    // The operator sees which element refused the sale, right after the fixed failure line.
    ctx.InFlight.sale->refusalLine = RefusalLine(refusal);
    ctx.InFlight.sale->refusal = refusal;  // reason file
  } else {
    PrintReceipt(ctx, name);
  }
  ConcludeSale(ctx);
}

// A sale the register has not settled yet is asked about again; none other starts meanwhile.
void SettleEarlierSales(AppContext& ctx) {
  RetryPendingAnswers(ctx);
  if (ctx.InFlight.sale) ConcludeSale(ctx);
}

}  // namespace

void ProcessNextSale(AppContext& ctx) {
  ctx.LastError = 0;
  std::u16string name;
  try {
    // What the run before left is settled first; no new sale starts before.
    if (!SettleFilesOfEarlierRun(ctx)) return;
    // A record that could not be written (or removed) last time is brought up to date.
    if (ctx.SaleRecordWarned) SaveSaleRecord(ctx);
    if (!ctx.InFlight.Empty()) {
      const bool saleInFlight = ctx.InFlight.sale.has_value();
      name = saleInFlight ? ctx.InFlight.sale->name : std::u16string();
      ctx.flags.Busy = true;
      try {
        SettleEarlierSales(ctx);
      } catch (...) {
        if (saleInFlight) AbortSale(ctx, name);
      }
      ctx.flags.Busy = false;
      if (saleInFlight) return;
    }
    name = NextSaleFile(ctx);
  } catch (...) {
    // The pick threw: nothing was taken; the next tick looks again.
    ctx.flags.Busy = false;
    ctx.Look.due = true;
    return;
  }
  if (name.empty()) return;
  ctx.flags.Busy = true;
  try {
    HandleSale(ctx, name);
  } catch (...) {
    // Nothing of ours may stop the polling; the register's evidence still decides.
    AbortSale(ctx, name);
  }
  ctx.flags.Busy = false;
  try {
    ctx.ports.view.Repaint();
  } catch (...) {
  }
}
