#include "app/sale/SaleAnswer.h"

#include <algorithm>

#include "common/NumberText.h"
#include "port/Clock.h"
#include "port/View.h"
#include "app/sale/AnswerFiles.h"
#include "app/sale/AnswerNames.h"
#include "app/AppContext.h"
#include "app/sale/ExchangeFolder.h"
#include "app/outside/FailReason.h"
#include "app/outside/FailReasonFile.h"
#include "app/sale/OperatorQuestion.h"
#include "app/sale/SaleErrors.h"
#include "app/sale/SaleRecordFile.h"
#include "app/sale/SaleRun.h"
#include "app/sale/SaleTexts.h"
#include "app/outside/StatusFile.h"

namespace {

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

// The answer files, then what the status file says of them.
Delivery GiveAnswer(AppContext& ctx, PendingAnswer& answer) {
  const Delivered delivered = DeliverAnswer(ctx, answer);
  if (delivered.delivery == Delivery::Answered) {
    std::optional<FailCode> code;
    if (!answer.printed) code = delivered.failCode;
    NoteAnswer(ctx, AnswerName(answer.name, answer.printed), code, !answer.leftFromBefore);  // status file
  }
  NoteAnswerOwed(ctx, answer.name, delivered.delivery == Delivery::Owed);  // status file
  return delivered.delivery;
}

// Writes the answer onto the sale file it was decided for; Owed when it could not be yet.
Delivery Answer(AppContext& ctx, const SaleInFlight& sale, PendingAnswer& answer) {
  if (sale.fileReplacedAtStart) {
    // The file under the name is answered as one present at start.
    SayReplaced(ctx, answer.name, answer, true);
    return Delivery::Replaced;
  }
  return GiveAnswer(ctx, answer);
}

}  // namespace

std::u16string ReasonText(AppContext& ctx, std::int32_t code) {
  if (const auto own = OwnFailureText(code)) return std::u16string(*own);
  return u"( " + ctx.ports.device.StrError(code) + u" [" + IntText(code) + u"] )";
}

std::u16string FailureText(AppContext& ctx, std::int32_t lastError) {
  return sale_text::kFailurePrefix + ReasonText(ctx, lastError);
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
  if (SaveSaleRecord(ctx)) NoteUndecidedFiles(ctx);  // status file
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
    ctx.Log(sale_text::kVoidRefused + ReasonText(ctx, voided));
  }
  ctx.InFlight.voidOwed = false;  // whatever a cut-off run left open went with this void
  // Reason file: written by DeliverAnswer before the .fail appears.
  const std::u16string failureText = FailureText(ctx, run.LastError);
  const FailReason reason = SaleFailReason(ctx.ports.device, run.LastError, ctx.InFlight.sale->refusal, failureText,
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
  if (SaveSaleRecord(ctx)) NoteUndecidedFiles(ctx);  // status file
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
    const Delivery delivery = GiveAnswer(ctx, a);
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
