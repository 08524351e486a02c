#include "app/sale/OperatorQuestion.h"

#include "common/NumberText.h"
#include "exchange/SaleFileReader.h"
#include "port/Clock.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/sale/QuestionNumbers.h"
#include "app/sale/SaleEvidence.h"
#include "app/sale/SaleNumbers.h"
#include "app/sale/SaleTexts.h"
#include "app/outside/StatusFile.h"

namespace {

// A question closed, minimised, hidden or put behind another window without an answer is
// back in sight after this long: within a minute, however late the ticks come.
constexpr std::int64_t kBackInSightMs = 55000;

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
           u"\r\n" + sale_text::kQuestionSeen + UndecidedText(seenNow) + u"\r\n" +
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

}  // namespace

std::u16string UndecidedText(const Undecided& u) {
  std::u16string text = DoubtText(u.why);
  if (u.seen) text += sale_text::kQuestionNow + NumbersText(*u.seen) + u")";
  return text;
}

// It counts as open only once the dialog is shown; until then every tick tries.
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

void EndQuestion(AppContext& ctx) {
  if (ctx.Question.open) ctx.ports.view.CloseSaleQuestion();
  ctx.Question = {};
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
