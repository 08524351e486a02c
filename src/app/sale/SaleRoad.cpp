#include "app/sale/SaleRoad.h"

#include "exchange/SaleFileReader.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/OperationGuards.h"
#include "app/sale/AnswerFiles.h"
#include "app/sale/EarlierRun.h"
#include "app/sale/SaleAnswer.h"
#include "app/sale/SaleDecision.h"
#include "app/sale/SaleErrors.h"
#include "app/sale/SaleReceipt.h"
#include "app/sale/SaleRecordFile.h"
#include "app/sale/SaleRun.h"
#include "app/sale/SaleTexts.h"
#include "app/outside/StatusFile.h"

void SaleRoad::HandleSale(SaleRun& run, const std::u16string& name) {
  AppContext& ctx = ctx_;
  // The file as it is now, read once: what is printed is what the digest was taken of, and an
  // answer goes only onto these bytes.
  SaleFileRead read = ReadSaleFile(ctx, name);
  // A file that is there but cannot be read is taken by its size and write time: the reader
  // refuses it, so it gets its .fail and never holds up the files behind it.
  if (read.state != SaleFileState::Same && !read.unreadable) {
    // Gone before it was taken, not known, or still changing: a later listing decides.
    ctx.Seen.RemoveIgnoringCase(name);
    folder_.LookAgain();
    return;
  }
  // Written down before the register hears of the sale, so a crash cannot lose it.
  ctx.InFlight.sale = SaleInFlight{name};
  ctx.InFlight.sale->file = read.file;
  if (!SaveSaleRecord(ctx)) {
    ctx.InFlight.sale.reset();
    ctx.Seen.RemoveIgnoringCase(name);  // picked again on a later tick
    return;
  }
  const std::u16string path = OpenSaleFile(ctx, name);
  SetPrintingStatus(ctx, name);  // status file
  run.SaleDetailed = ctx.settings.ReceiptMethod == 1;
  run.SaleFooterNote = ctx.settings.FooterNote;
  SaleRefusal refusal;
  // A file too large to be a sale, or unreadable, is refused by the reader from its path.
  const bool readSale =
      read.read
          ? xml_opr::CreateSaleDetailFromBytes(read.bytes, ctx.ports.xml, ctx.ports.regional, run.Sale, run.XmlRows,
                                               &refusal)
          : xml_opr::CreateSaleDetailFromXML(path, ctx.ports.xml, ctx.ports.regional, run.Sale, run.XmlRows,
                                             &refusal);
  run.result.invoiceNumber = run.Sale.Sale.Fis_Fat_Num;
  if (!readSale) {
    ctx.InFlight.sale->failure = kSaleNotRead;
    // The operator sees which element refused the sale, right after the fixed failure line.
    ctx.InFlight.sale->refusalLine = RefusalLine(refusal);
    ctx.InFlight.sale->refusal = refusal;  // reason file
  } else {
    PrintReceipt(run, BasketItems);
  }
  ConcludeSale(run);
}

// A sale the register has not settled yet is asked about again; none other starts meanwhile.
// atStart: a sale the earlier run left on the register is named first. Nothing thrown leaves it.
SaleResult SaleRoad::SettleEarlierSales(bool atStart) {
  SaleRun run(ctx_);
  std::u16string name;
  try {
    RetryPendingAnswers(ctx_);
    if (ctx_.InFlight.sale && atStart) {
      name = ctx_.InFlight.sale->name;
      ctx_.Log(sale_text::kInterruptedFound + name);
    }
    if (ctx_.InFlight.sale || TakeNextFileToAsk(ctx_)) {
      name = ctx_.InFlight.sale->name;
      ConcludeSale(run);
    } else {
      VoidLeftOpenIfOwed(ctx_);
    }
  } catch (...) {
    if (!name.empty()) AbortSale(run, name);
  }
  return run.result;
}

// Whatever the pass did, a sale still on the register is what it leaves open.
SaleResult SaleRoad::Leaving(SaleResult result) const {
  const auto& sale = ctx_.InFlight.sale;
  if (!sale || result.verdict == SaleVerdict::Open) return result;
  SaleResult open;
  open.verdict = SaleVerdict::Open;
  open.name = sale->name;
  open.undecided = sale->undecided;
  return open;
}

SaleResult SaleRoad::ProcessNextSale() {
  AppContext& ctx = ctx_;
  std::u16string name;
  try {
    // What the run before left is settled first; no new sale starts before.
    if (!SettleFilesOfEarlierRun()) return Leaving({});
    // A record that could not be written (or removed) last time is brought up to date.
    if (ctx.SaleRecordWarned && SaveSaleRecord(ctx)) NoteUndecidedFiles(ctx);  // status file
    if (!ctx.InFlight.Empty()) {
      const bool saleInFlight = ctx.InFlight.sale.has_value() || !ctx.InFlight.toAsk.empty();
      SaleResult settled;
      {
        const BusyScope busy(ctx.flags);
        settled = SettleEarlierSales(false);
      }
      if (saleInFlight) return Leaving(settled);
    }
    name = folder_.NextSaleFile(ctx);
    NoteListing(ctx, folder_.TakeNews());  // status file
  } catch (...) {
    // The pick threw: nothing was taken; the next tick looks again.
    folder_.LookAgain();
    return Leaving({});
  }
  if (name.empty()) return Leaving({});
  SaleRun run(ctx);
  {
    const BusyScope busy(ctx.flags);
    try {
      HandleSale(run, name);
    } catch (...) {
      // Nothing of ours may stop the polling; the register's evidence still decides.
      AbortSale(run, name);
    }
  }
  const SaleResult result = run.result;
  try {
    ctx.ports.view.Repaint();
  } catch (...) {
  }
  return Leaving(result);
}

bool SaleRoad::SettleFilesOfEarlierRun() { return ::SettleFilesOfEarlierRun(ctx_, folder_); }

void SaleRoad::SettleSaleOnStart() {
  // Runs inside the pairing, which clears Busy itself when it ends.
  const BusyScope busy(ctx_.flags);
  try {
    if (SettleFilesOfEarlierRun()) SettleEarlierSales(true);  // else the ticks try again
  } catch (...) {
    // Nothing was taken; the ticks try again.
  }
}
