#include "app/SaleOutcome.h"

#include <algorithm>

#include "common/NumberText.h"
#include "exchange/SaleFileReader.h"
#include "port/Clock.h"
#include "port/FileSystem.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/ExchangeFolder.h"
#include "app/FailReason.h"
#include "app/OperationGuards.h"
#include "app/QuestionNumbers.h"
#include "app/SaleEvidence.h"
#include "app/SaleReceipt.h"
#include "app/SaleRecordFile.h"
#include "app/SaleRun.h"
#include "app/StatusFile.h"
#include "app/SaleTexts.h"

namespace {

// A failed question is asked again at once: a lost answer is gone, the register is still there.
constexpr int kAskAttempts = 3;
// A question closed, minimised, hidden or put behind another window without an answer is
// back in sight after this long: within a minute, however late the ticks come.
constexpr std::int64_t kBackInSightMs = 55000;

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
  if (const auto own = OwnFailureText(code)) return std::u16string(*own);
  return u"( " + ctx.ports.device.StrError(code) + u" [" + IntText(code) + u"] )";
}

std::u16string NumbersText(const RegisterNumbers& n) {
  return IntText(n.zno) + sale_text::kDecisionReceipt + IntText(n.receiptno);
}


std::u16string SeenText(const Undecided& u) {
  std::u16string text = DoubtText(u.why);
  if (u.seen) text += sale_text::kQuestionNow + NumbersText(*u.seen) + u")";
  return text;
}

void WrapUp(SaleRun& run, const std::u16string& name) {
  AppContext& ctx = run.ctx;
  ctx.Log(sale_text::kRule);
  run.result.lines = run.ResultLines.Lines();
  for (const auto& line : run.result.lines) ctx.Log(line);
  ctx.Log(sale_text::kRule);
  ctx.Log(u"");
  ctx.Log(u"");
  ctx.ports.view.KeepLogOnDisk();  // the answer written, and why
  CleanUpSaleFile(ctx, name);
  ctx.ports.view.ProcessMessages();
  if (ctx.ports.view.Checked(Control::ShowProccMsg)) ctx.ports.view.ShowBalloon();
}

bool AnswerPending(const AppContext& ctx, const std::u16string& name) {
  for (const PendingAnswer& answer : ctx.InFlight.answers) {
    if (answer.name == name) return true;
  }
  return false;
}

// The sale is decided: a question still open has nothing left to ask.
void EndQuestion(AppContext& ctx) {
  if (ctx.Question.open) ctx.ports.view.CloseSaleQuestion();
  ctx.Question = {};
}

// Writes the answer onto the sale file it was decided for; Owed when it could not be yet.
Delivery Answer(AppContext& ctx, const SaleInFlight& sale, PendingAnswer& answer) {
  if (sale.fileReplacedAtStart) {
    // The file under the name is answered as one present at start.
    SayReplaced(ctx, answer.name, answer, true);
    return Delivery::Replaced;
  }
  return DeliverAnswer(ctx, answer);
}

void Printed(SaleRun& run, const std::u16string& name, RegisterNumbers numbers) {
  AppContext& ctx = run.ctx;
  NotePrinted(ctx, numbers);  // status file
  // The verdict is on the disk before the answer that follows from it.
  ctx.ports.view.KeepLogOnDisk();
  PendingAnswer answer{name, true, numbers, ctx.InFlight.sale->file};
  const bool answered = Answer(ctx, *ctx.InFlight.sale, answer) != Delivery::Owed;
  if (!answered) {
    ctx.InFlight.answers.push_back(answer);
    ctx.Log(answer.written ? sale_text::kSaleFileNotRemoved + ctx.DataPath(name)
                           : sale_text::kAnswerNotWritten + AnswerPath(ctx, name, true));
  }
  ctx.InFlight.sale.reset();
  SaveSaleRecord(ctx);
  EndQuestion(ctx);
  run.ResultLines = DoneLines(numbers.zno, numbers.receiptno);
  run.result.verdict = SaleVerdict::Printed;
  run.result.name = name;
  run.result.answered = answered;
  run.result.numbers = numbers;
  ctx.ports.view.SetBalloonText(IntText(numbers.receiptno) + sale_text::kBalloonPrinted);
  WrapUp(run, name);
}

void NotPrinted(SaleRun& run, const std::u16string& name) {
  AppContext& ctx = run.ctx;
  const int voided = ctx.ports.device.PrintReceiptVoid(ctx.DeviceId());
  if (voided != 0 && run.LastError != kSaleNotRead) {
    ctx.Log(sale_text::kVoidRefused + Reason(ctx, voided));
  }
  ctx.InFlight.voidOwed = false;  // whatever a cut-off run left open went with this void
  // Reason file: written by DeliverAnswer before the .fail appears.
  const std::u16string failureText = FailureText(ctx, run.LastError);
  const FailReason reason = SaleFailReason(ctx, run.LastError, ctx.InFlight.sale->refusal, failureText,
                                           ctx.InFlight.sale->handle >= 0);
  // A file found at start under the name has a reason of its own.
  const bool replacedAtStart = ctx.InFlight.sale->fileReplacedAtStart;
  if (!replacedAtStart) RememberFailReason(ctx, name, reason);
  NoteError(ctx, failureText);  // status file
  ctx.ports.view.KeepLogOnDisk();
  PendingAnswer answer{name, false, {}, ctx.InFlight.sale->file};
  const bool answered = Answer(ctx, *ctx.InFlight.sale, answer) != Delivery::Owed;
  if (!answered) {
    ctx.InFlight.answers.push_back(answer);
    ctx.Log(sale_text::kFailNotWritten + AnswerPath(ctx, name, false));
  } else if (!replacedAtStart) {
    ctx.FailReasonsOwed.erase(name);  // the file went or was replaced: no reason to write
  }
  const std::u16string refusalLine = ctx.InFlight.sale->refusalLine;
  ctx.InFlight.sale.reset();
  SaveSaleRecord(ctx);
  EndQuestion(ctx);
  run.ResultLines.Clear();
  run.ResultLines.Add(failureText);
  if (!refusalLine.empty()) run.ResultLines.Add(refusalLine);
  run.result.verdict = SaleVerdict::NotPrinted;
  run.result.name = name;
  run.result.answered = answered;
  run.result.reason = reason;
  ctx.ports.view.SetBalloonText(sale_text::kBalloonFailed);
  WrapUp(run, name);
}

std::u16string SaleTotal(AppContext& ctx, const std::u16string& name) {
  SaleRecords records;
  TextLines rows;
  if (!xml_opr::CreateSaleDetailFromXML(ctx.DataPath(name), ctx.ports.xml, ctx.ports.regional,
                                        records, rows, nullptr)) {
    return sale_text::kQuestionTotalUnknown;
  }
  return sale_text::kQuestionTotal + AmountText(records.Sale.Fis_Toplam, ctx.ports.regional);
}

// The fields offer our receipt's numbers, had it completed; the register's own numbers now
// belong to another receipt (or a Z) and are only told.
SaleQuestion Question(AppContext& ctx, const SaleInFlight& sale) {
  const std::optional<RegisterNumbers> ours = OurReceiptIfPrinted(sale);
  const Undecided seenNow{sale.undecided->why, RegisterNumbersNow(sale)};
  SaleQuestion q;
  q.title = sale_text::kQuestionTitle;
  q.text = sale.name + sale_text::kQuestionHead + u"\r\n" + SaleTotal(ctx, sale.name) + u"\r\n" +
           (sale.before ? sale_text::kQuestionBefore + NumbersText(*sale.before)
                        : std::u16string(sale_text::kQuestionBeforeUnknown)) +
           u"\r\n" + sale_text::kQuestionSeen + SeenText(seenNow) + u"\r\n" +
           (ours ? sale_text::kQuestionOurs + NumbersText(*ours) : std::u16string(sale_text::kQuestionOursUnknown)) +
           u"\r\n" + sale_text::kQuestionHint;
  if (ours) {
    q.zno = IntText(ours->zno);
    q.receiptno = IntText(ours->receiptno);
  }
  return q;
}

bool Within(const std::optional<std::int64_t>& sinceMs, std::int64_t nowMs, std::int64_t spanMs) {
  return sinceMs && nowMs >= *sinceMs && nowMs - *sinceMs < spanMs;
}

// While the question is open the till takes no sale: once the operator has had a while to
// look elsewhere, the window and the question come back in front.
void KeepQuestionInSight(AppContext& ctx) {
  SaleQuestionState& q = ctx.Question;
  const std::int64_t now = ctx.ports.clock.NowMs();
  if (ctx.ports.view.SaleQuestionInSight()) {
    q.outOfSightSinceMs.reset();
    return;
  }
  if (!q.outOfSightSinceMs || *q.outOfSightSinceMs > now) q.outOfSightSinceMs = now;
  if (Within(q.outOfSightSinceMs, now, kBackInSightMs)) return;
  ctx.ports.view.BringSaleQuestionBack();
  q.outOfSightSinceMs.reset();
}

// The window comes up from the tray with the question, unless it was closed less than a
// minute ago. It counts as open only once the dialog is shown; until then every tick tries.
void AskOperatorIfDue(AppContext& ctx) {
  SaleQuestionState& q = ctx.Question;
  if (q.open) return KeepQuestionInSight(ctx);
  if (Within(q.closedAtMs, ctx.ports.clock.NowMs(), kBackInSightMs)) return;
  ctx.ports.view.ShowNormalInFront();
  if (!ctx.ports.view.AskSaleOutcome(Question(ctx, *ctx.InFlight.sale))) {
    if (!q.notShownSaid) {
      q.notShownSaid = true;
      ctx.Log(sale_text::kQuestionNotShown);
    }
    NoteError(ctx, sale_text::kQuestionNotShown);  // status file
    return;
  }
  q.open = true;
  q.notShownSaid = false;
  q.outOfSightSinceMs.reset();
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
    const std::u16string line = sale.name + sale_text::kUndecided + SeenText(*sale.undecided);
    ctx.Log(line);
    ctx.ReportBalloon(line);
  }
  AskOperatorIfDue(ctx);
}

void LogDecision(AppContext& ctx, const char16_t* who, const std::optional<RegisterNumbers>& printed) {
  ctx.Log(who + (printed ? sale_text::kDecisionPrinted + NumbersText(*printed) + u")"
                         : std::u16string(sale_text::kDecisionNotPrinted)));
}

}  // namespace

std::u16string DoubtText(Doubt why) {
  switch (why) {
    case Doubt::DayClosed: return sale_text::kWhyDayClosed;
    case Doubt::Jumped: return sale_text::kWhyJumped;
    case Doubt::WentBack: return sale_text::kWhyWentBack;
    case Doubt::RecordDamaged: return sale_text::kWhyDamaged;
    case Doubt::Silent: return sale_text::kWhySilent;
    case Doubt::Voided: return sale_text::kWhyVoided;
  }
  return {};
}

std::u16string FailureText(AppContext& ctx, std::int32_t lastError) {
  return sale_text::kFailurePrefix + Reason(ctx, lastError);
}

void ReadNumbersBeforeItems(SaleRun& run) {
  AppContext& ctx = run.ctx;
  SaleInFlight& sale = *ctx.InFlight.sale;
  std::int32_t code = 0;
  // A negative handle is the opening's own refusal.
  const auto numbers = sale.handle < 0 ? std::nullopt : AskNumbers(ctx, sale.handle, &code);
  if (!numbers) {
    run.LastError = sale.handle < 0 ? sale.handle : code;
    ctx.Log(sale_text::kNumbersNotRead);
    return;
  }
  sale.before = numbers;
  // Without the numbers on disk a crash would leave a receipt nobody can settle.
  if (!SaveSaleRecord(ctx)) {
    sale.before.reset();
    run.LastError = kRecordNotWritten;
  }
}

namespace {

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
        ctx.Log(sale_text::kCompletedAnyway + Reason(ctx, run.LastError));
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
  // A sale tick is running inside a message pump: the question stays until it has ended.
  if (ctx.flags.Busy) return std::nullopt;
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

void OperatorClosedQuestion(AppContext& ctx) {
  if (!ctx.Question.open) return;
  ctx.Question.open = false;
  ctx.Question.closedAtMs = ctx.ports.clock.NowMs();
  if (!ctx.InFlight.sale || ctx.Question.awaitingSaid) return;
  ctx.Question.awaitingSaid = true;
  const std::u16string line = ctx.InFlight.sale->name + sale_text::kAwaitingOperator;
  ctx.Log(line);
  ctx.ReportBalloon(line);
}

bool OperatorQuestionPending(const AppContext& ctx) {
  return ctx.Question.open || (ctx.InFlight.sale && ctx.InFlight.sale->undecided);
}

void RetryPendingAnswers(AppContext& ctx, std::size_t batch) {
  auto& answers = ctx.InFlight.answers;
  const StatusWritesHeld held(ctx);
  bool changed = false;
  const std::int64_t startMs = ctx.ports.clock.NowMs();
  const auto timeLeft = [&] {
    const std::int64_t spent = ctx.ports.clock.NowMs() - startMs;
    return spent >= 0 && spent < kBatchMs;  // a clock set back ends the batch too
  };
  size_t i = 0;
  for (size_t tried = 0; tried < batch && i < answers.size() && (tried == 0 || timeLeft()); ++tried) {
    PendingAnswer& a = answers[i];
    const bool wasWritten = a.written;
    const Delivery delivery = DeliverAnswer(ctx, a);
    if (delivery == Delivery::Owed) {
      changed = changed || a.written != wasWritten;  // written once, kept on the disk
      ++i;
      continue;
    }
    if (delivery == Delivery::Answered && !wasWritten) {
      ctx.Log(sale_text::kAnswerWritten + AnswerPath(ctx, a.name, a.printed));
      ctx.ports.view.KeepLogOnDisk();
    }
    if (!a.printed && delivery != Delivery::Answered) ctx.FailReasonsOwed.erase(a.name);
    answers.erase(answers.begin() + static_cast<std::ptrdiff_t>(i));
    changed = true;
  }
  // The ones tried and still owed (before i) go behind the ones not tried yet.
  std::rotate(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(i), answers.end());
  if (changed) SaveSaleRecord(ctx);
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
