#include "app/sale/SaleDecision.h"

#include "common/NumberText.h"
#include "port/Clock.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/sale/EarlierRun.h"
#include "app/sale/ExchangeFolder.h"
#include "app/OperationGuards.h"
#include "app/sale/OperatorQuestion.h"
#include "app/sale/QuestionNumbers.h"
#include "app/sale/SaleAnswer.h"
#include "app/sale/SaleErrors.h"
#include "app/sale/SaleEvidence.h"
#include "app/sale/SaleNumbers.h"
#include "app/sale/SaleRecordFile.h"
#include "app/sale/SaleRun.h"
#include "app/sale/SaleTexts.h"

namespace {

bool AnswerPending(const AppContext& ctx, const std::u16string& name) {
  for (const PendingAnswer& answer : ctx.InFlight.answers) {
    if (answer.name == name) return true;
  }
  return false;
}

void BecomeUndecided(AppContext& ctx, Doubt why, const std::optional<RegisterNumbers>& now) {
  SaleInFlight& sale = *ctx.InFlight.sale;
  if (!sale.undecided || sale.undecided->why != why || !sale.undecidedSaid) {
    // Kept as it was first seen; a record read back damaged is written whole again.
    if (!sale.undecided || sale.undecided->why != why) sale.undecided = Undecided{why, now};
    SaveSaleRecord(ctx);
  }
  if (!sale.undecidedSaid) {
    sale.undecidedSaid = true;
    const std::u16string line = sale.name + sale_text::kUndecided + UndecidedText(*sale.undecided);
    ctx.Log(line);
    ctx.ReportBalloon(line);
  }
  AskOperatorIfDue(ctx);
}

void LogDecision(AppContext& ctx, const char16_t* who, const std::optional<RegisterNumbers>& printed) {
  ctx.Log(who + (printed ? sale_text::kDecisionPrinted + NumbersText(*printed) + u")"
                         : std::u16string(sale_text::kDecisionNotPrinted)));
}

enum class Conclusion { Open, Printed, NotPrinted };

// Weighs the register's evidence for the sale in flight and updates it; answers nothing, so the
// sale outlives every use of it here. Printed: numbers holds the receipt's.
Conclusion WeighSale(SaleRun& run, const std::u16string& name, std::optional<RegisterNumbers>& numbers) {
  AppContext& ctx = run.ctx;
  SaleInFlight& sale = *ctx.InFlight.sale;
  const bool explain = sale.fromEarlierRun || sale.checkingAnnounced || sale.undecided;
  const bool damaged = sale.undecided && sale.undecided->why == Doubt::RecordDamaged;
  run.LastError = sale.failure;
  std::optional<RegisterNumbers> now;
  std::int64_t silentMs = 0;
  if (sale.before && !damaged) {
    std::int32_t code = 0;
    now = AskNumbers(ctx, sale.handle, &code);
    const std::int64_t nowMs = ctx.ports.clock.NowMs();
    if (now) {
      sale.silentSinceMs.reset();
      sale.lastSeen = now;
    } else {
      if (!sale.silentSinceMs || *sale.silentSinceMs > nowMs) sale.silentSinceMs = nowMs;
      silentMs = nowMs - *sale.silentSinceMs;
    }
  }
  const Evidence evidence = WeighEvidence(sale.before, now, damaged, silentMs, sale.voidSent);
  if (evidence.verdict == Verdict::KeepAsking || evidence.verdict == Verdict::Undecided) {
    run.result.verdict = SaleVerdict::Open;
    run.result.name = name;
  }
  switch (evidence.verdict) {
    case Verdict::KeepAsking:
      if (sale.undecided) {
        run.result.undecided = sale.undecided;
        AskOperatorIfDue(ctx);  // once undecided, silence decides nothing
        return Conclusion::Open;
      }
      if (!sale.checkingAnnounced) {
        sale.checkingAnnounced = true;
        ctx.Log(name + sale_text::kOutcomeChecking);
        ctx.ReportBalloon(name + sale_text::kOutcomeChecking);
      }
      return Conclusion::Open;
    case Verdict::Undecided:
      BecomeUndecided(ctx, evidence.why, now);
      run.result.undecided = sale.undecided;
      return Conclusion::Open;
    case Verdict::Printed:
      if (run.LastError != 0) {
        ctx.Log(sale_text::kCompletedAnyway + ReasonText(ctx, run.LastError));
      } else if (explain) {
        ctx.Log(sale_text::kCompletedFound + IntText(now->receiptno));
      }
      if (explain) LogDecision(ctx, sale_text::kDecidedByRegister, now);
      run.LastError = 0;
      numbers = now;
      return Conclusion::Printed;
    case Verdict::NotPrinted:
      break;
  }
  if (!sale.before) {
    if (sale.fromEarlierRun) ctx.Log(sale_text::kNothingSentYet);
    if (run.LastError == 0) run.LastError = kSaleInterrupted;
  } else {
    if (run.LastError == 0 || explain) {
      ctx.Log(sale_text::kNotAdvanced + IntText(now->receiptno) + u")");
    }
    if (explain) LogDecision(ctx, sale_text::kDecidedByRegister, std::nullopt);
    if (run.LastError == 0) run.LastError = sale.fromEarlierRun ? kSaleInterrupted : kNotCompleted;
  }
  return Conclusion::NotPrinted;
}

}  // namespace

void ConcludeSale(SaleRun& run) {
  const std::u16string name = run.ctx.InFlight.sale->name;
  std::optional<RegisterNumbers> numbers;
  // The answer ends the sale in flight: nothing may hold on to it past this point.
  switch (WeighSale(run, name, numbers)) {
    case Conclusion::Open: return;
    case Conclusion::Printed: return Printed(run, name, *numbers);
    case Conclusion::NotPrinted: return NotPrinted(run, name);
  }
}

std::optional<SaleResult> DecideByOperator(AppContext& ctx, bool printed, const std::u16string& zno,
                                           const std::u16string& receiptno) {
  auto& sale = ctx.InFlight.sale;
  if (!sale || !sale->undecided) {
    EndQuestion(ctx);  // decided meanwhile
    return SaleResult{};
  }
  // The pairing or a sale tick is running inside a message pump: the question stays until it
  // has ended, and the operator is told why the click did nothing.
  if (ctx.flags.Busy) {
    ctx.ports.view.SaleQuestionRefused(sale_text::kQuestionBusy);
    return std::nullopt;
  }
  const std::u16string name = sale->name;
  std::optional<RegisterNumbers> numbers;
  if (printed) {
    RegisterNumbers typed;
    if (const auto why = WhyNotOurReceipt(*sale, zno, receiptno, &typed)) {
      ctx.ports.view.SaleQuestionRefused(*why);
      return std::nullopt;
    }
    numbers = typed;
  }
  const BusyScope busy(ctx.flags);
  SaleRun run(ctx);
  try {
    LogDecision(ctx, sale_text::kDecidedByOperator, numbers);
    if (numbers) {
      run.LastError = 0;
      Printed(run, name, *numbers);
    } else {
      sale->failure = run.LastError = kOperatorNotPrinted;
      NotPrinted(run, name);
    }
    VoidLeftOpenIfOwed(ctx);
  } catch (...) {
    AbortSale(run, name);
  }
  return run.result;
}

void AbortSale(SaleRun& run, const std::u16string& name) noexcept {
  AppContext& ctx = run.ctx;
  try {
    run.LastError = kSaleAborted;
    auto& sale = ctx.InFlight.sale;
    if (sale && (sale->before || sale->undecided)) {
      // The register may have completed the receipt: it (or the operator) decides, later.
      sale->failure = kSaleAborted;
      ctx.Log(sale_text::kAbortedInFlight);
    } else if (sale || (!AnswerPending(ctx, name) &&
                        CheckSaleFile(ctx, name, std::nullopt) == SaleFileState::Same)) {
      if (!sale) sale = SaleInFlight{name};
      sale->failure = kSaleAborted;
      ConcludeSale(run);
    }
  } catch (...) {
    // Nothing more can be done for this sale in this tick; the polling must go on.
  }
  try {
    ctx.ReportBalloon(sale_text::kBalloonFailed);
  } catch (...) {
  }
}
