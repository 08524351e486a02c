#include "app/SaleOutcome.h"

#include "common/NumberText.h"
#include "port/FileSystem.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/ExchangeFolder.h"
#include "app/FailReason.h"
#include "app/SaleReceipt.h"
#include "app/SaleRecordFile.h"
#include "app/SaleTexts.h"

namespace {

// A failed question is asked again at once: a lost answer is gone, the register is still there.
constexpr int kAskAttempts = 3;

// The register's numbers with this handle; nullopt (and the last code) when it did not answer.
std::optional<RegisterNumbers> AskNumbers(AppContext& ctx, std::int32_t handle, std::int32_t* code) {
  DeviceLibrary& device = ctx.ports.device;
  for (int attempt = 0; attempt < kAskAttempts; ++attempt) {
    RegisterNumbers numbers;
    int result = device.GetZNo(ctx.DeviceId(), handle, &numbers.zno);
    if (result == 0) result = device.GetReceiptNo(ctx.DeviceId(), handle, &numbers.receiptno);
    if (result == 0) return numbers;
    *code = result;
  }
  return std::nullopt;
}

std::u16string Reason(AppContext& ctx, std::int32_t code) {
  switch (code) {
    case kSaleNotRead: return sale_text::kNotReadReason;
    case kInvoiceNumberInvalid: return sale_text::kInvoiceNumberReason;
    case kSaleAborted: return sale_text::kAbortedReason;
    case kNotCompleted: return sale_text::kNotCompletedReason;
    case kSaleInterrupted: return sale_text::kInterruptedReason;
    case kRecordNotWritten: return sale_text::kRecordReason;
    default:
      return u"( " + ctx.ports.device.StrError(code) + u" [" + IntText(code) + u"] )";
  }
}

void WrapUp(AppContext& ctx, const std::u16string& name) {
  ctx.Log(sale_text::kRule);
  for (const auto& line : ctx.ResultLines.Lines()) ctx.Log(line);
  ctx.Log(sale_text::kRule);
  ctx.Log(u"");
  ctx.Log(u"");
  CleanUpSaleFile(ctx, name);
  ctx.ports.view.ProcessMessages();
  if (ctx.ports.view.Checked(Control::ShowProccMsg)) ctx.ports.view.ShowBalloon();
}

// The answer was given in an earlier run when the sale file is gone: it goes only after its
// answer was written (or the point-of-sale application withdrew it).
bool AlreadyAnswered(AppContext& ctx, const std::u16string& name) {
  return !ctx.ports.files.FileExists(ctx.DataPath(name));
}

bool AnswerPending(const AppContext& ctx, const std::u16string& name) {
  for (const PendingAnswer& answer : ctx.InFlight.answers) {
    if (answer.name == name) return true;
  }
  return false;
}

void Printed(AppContext& ctx, const std::u16string& name, RegisterNumbers numbers) {
  ctx.ZNo = numbers.zno;
  ctx.ReceiptNo = numbers.receiptno;
  if (!AlreadyAnswered(ctx, name) && !WriteDoneAnswer(ctx, name, numbers.zno, numbers.receiptno)) {
    ctx.InFlight.answers.push_back({name, true, numbers});
    ctx.Log(sale_text::kAnswerNotWritten + AnswerPath(ctx, name, true));
  }
  ctx.InFlight.sale.reset();
  SaveSaleRecord(ctx);
  FillDoneLines(ctx, numbers.zno, numbers.receiptno);
  ctx.ports.view.SetBalloonText(IntText(numbers.receiptno) + sale_text::kBalloonPrinted);
  WrapUp(ctx, name);
}

void NotPrinted(AppContext& ctx, const std::u16string& name) {
  ctx.ports.device.PrintReceiptVoid(ctx.DeviceId());
  // Reason file: written by MakeFailAnswer before the .fail appears.
  const std::u16string failureText = FailureText(ctx);
  if (!AlreadyAnswered(ctx, name)) {
    RememberFailReason(ctx, name, SaleFailReason(ctx, ctx.LastError, ctx.InFlight.sale->refusal, failureText));
  }
  NoteError(ctx, failureText);  // status file
  if (!AlreadyAnswered(ctx, name) && !MakeFailAnswer(ctx, name)) {
    ctx.InFlight.answers.push_back({name, false, {}});
    ctx.Log(sale_text::kFailNotWritten + AnswerPath(ctx, name, false));
  }
  const std::u16string refusalLine = ctx.InFlight.sale->refusalLine;
  ctx.InFlight.sale.reset();
  SaveSaleRecord(ctx);
  ctx.ResultLines.Clear();
  ctx.ResultLines.Add(FailureText(ctx));
  if (!refusalLine.empty()) ctx.ResultLines.Add(refusalLine);
  ctx.ports.view.SetBalloonText(sale_text::kBalloonFailed);
  WrapUp(ctx, name);
}

}  // namespace

std::u16string FailureText(AppContext& ctx) {
  return sale_text::kFailurePrefix + Reason(ctx, ctx.LastError);
}

void ReadNumbersBeforeItems(AppContext& ctx) {
  SaleInFlight& sale = *ctx.InFlight.sale;
  std::int32_t code = 0;
  // A negative handle is the opening's own refusal.
  const auto numbers = sale.handle < 0 ? std::nullopt : AskNumbers(ctx, sale.handle, &code);
  if (!numbers) {
    ctx.LastError = sale.handle < 0 ? sale.handle : code;
    ctx.Log(sale_text::kNumbersNotRead);
    return;
  }
  sale.before = numbers;
  // Without the numbers on disk a crash would leave a receipt nobody can settle.
  if (!SaveSaleRecord(ctx)) {
    sale.before.reset();
    ctx.LastError = kRecordNotWritten;
  }
}

void ConcludeSale(AppContext& ctx) {
  SaleInFlight& sale = *ctx.InFlight.sale;
  const std::u16string name = sale.name;
  const bool explain = sale.fromEarlierRun || sale.checkingAnnounced;
  ctx.LastError = sale.failure;
  if (!sale.before) {
    // Nothing beyond the opening reached the register: it cannot have completed a receipt.
    if (sale.fromEarlierRun) ctx.Log(sale_text::kNothingSentYet);
    if (ctx.LastError == 0) ctx.LastError = kSaleInterrupted;
    return NotPrinted(ctx, name);
  }
  std::int32_t code = 0;
  const auto now = AskNumbers(ctx, sale.handle, &code);
  if (!now) {
    if (!sale.checkingAnnounced) {
      sale.checkingAnnounced = true;
      ctx.Log(name + sale_text::kOutcomeChecking);
      ctx.ReportBalloon(name + sale_text::kOutcomeChecking);
    }
    return;
  }
  const RegisterNumbers before = *sale.before;
  if (now->zno != before.zno) ctx.Log(sale_text::kDayClosedMeanwhile);
  if (now->zno == before.zno && now->receiptno > before.receiptno) {
    if (ctx.LastError != 0) {
      ctx.Log(sale_text::kCompletedAnyway + Reason(ctx, ctx.LastError));
    } else if (explain) {
      ctx.Log(sale_text::kCompletedFound + IntText(now->receiptno));
    }
    ctx.LastError = 0;
    return Printed(ctx, name, *now);
  }
  if (ctx.LastError == 0 || explain) {
    ctx.Log(sale_text::kNotAdvanced + IntText(now->receiptno) + u")");
  }
  if (ctx.LastError == 0) ctx.LastError = sale.fromEarlierRun ? kSaleInterrupted : kNotCompleted;
  NotPrinted(ctx, name);
}

void RetryPendingAnswers(AppContext& ctx) {
  auto& answers = ctx.InFlight.answers;
  const size_t before = answers.size();
  for (auto it = answers.begin(); it != answers.end();) {
    const PendingAnswer& a = *it;
    if (!AlreadyAnswered(ctx, a.name)) {
      const bool written = a.printed ? WriteDoneAnswer(ctx, a.name, a.numbers.zno, a.numbers.receiptno)
                                     : MakeFailAnswer(ctx, a.name);
      if (!written) {
        ++it;
        continue;
      }
      ctx.Log(sale_text::kAnswerWritten + AnswerPath(ctx, a.name, a.printed));
    }
    CleanUpSaleFile(ctx, a.name);
    it = answers.erase(it);
  }
  if (answers.size() != before) SaveSaleRecord(ctx);
}

void AbortSale(AppContext& ctx, const std::u16string& name) noexcept {
  try {
    ctx.LastError = kSaleAborted;
    auto& sale = ctx.InFlight.sale;
    if (sale && sale->before) {
      // The register may have completed the receipt: it decides, on the next tick.
      sale->failure = kSaleAborted;
      ctx.Log(sale_text::kAbortedInFlight);
    } else if (sale || (!AlreadyAnswered(ctx, name) && !AnswerPending(ctx, name))) {
      if (!sale) sale = SaleInFlight{name};
      sale->failure = kSaleAborted;
      ConcludeSale(ctx);
    }
  } catch (...) {
    // Nothing more can be done for this sale in this tick; the polling must go on.
  }
  try {
    ctx.ReportBalloon(sale_text::kBalloonFailed);
  } catch (...) {
  }
}
