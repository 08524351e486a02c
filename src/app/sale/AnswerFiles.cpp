#include "app/sale/AnswerFiles.h"

#include "common/NumberText.h"
#include "port/FileSystem.h"
#include "app/sale/AnswerNames.h"
#include "app/AppContext.h"
#include "app/sale/ExchangeFolder.h"
#include "app/outside/FailReasonFile.h"
#include "app/sale/SaleTexts.h"

namespace {

constexpr char16_t kOpening[] = u" açılıyor...";
constexpr char16_t kPrinted[] = u"Yazdırma işlemi başarılı...";

void DeleteIfExists(FileSystem& files, const std::u16string& path) {
  if (files.FileExists(path)) files.DeleteFile(path);
}

}  // namespace

std::u16string OpenSaleFile(AppContext& ctx, const std::u16string& name) {
  DeleteIfExists(ctx.ports.files, AnswerPath(ctx, name, true));
  DeleteIfExists(ctx.ports.files, AnswerPath(ctx, name, false));
  DeleteIfExists(ctx.ports.files, FailReasonPath(ctx, name));
  ctx.Log(name + kOpening);
  return ctx.DataPath(name);
}

TextLines DoneLines(std::int32_t zno, std::int32_t receiptno) {
  TextLines lines;
  lines.Add(u"ZNo=" + IntText(zno));
  lines.Add(u"FNo=" + IntText(receiptno));
  lines.Add(kPrinted);
  return lines;
}

namespace {

// An old result file of the same name, left from an earlier sale, is gone; false when it is
// still there or that cannot be told.
bool RemoveOldResult(AppContext& ctx, const std::u16string& path) {
  if (Probe(ctx, path).presence == Presence::There) ctx.ports.files.DeleteFile(path);
  return Probe(ctx, path).presence == Presence::NotThere;
}

// The answered sale file has gone: its name is free at once, whatever comes under it next.
// failed: the reason file's code of a .fail.
Delivered Answered(AppContext& ctx, const PendingAnswer& answer, std::optional<FailCode> failed = std::nullopt) {
  ctx.Seen.RemoveIgnoringCase(answer.name);
  return {Delivery::Answered, failed.value_or(FailCode::ProgramError)};
}

// Once the answer is given: the answered file still there, or one we cannot see, would be
// taken again, so the answer is owed. Another file under the name came after the answer and
// is a sale of its own.
Delivered AnsweredUnlessStillThere(AppContext& ctx, const PendingAnswer& answer,
                                  std::optional<FailCode> failed = std::nullopt) {
  switch (CheckSaleFile(ctx, answer.name, answer.file)) {
    case SaleFileState::CannotTell:
    case SaleFileState::Same: return Delivery::Owed;
    case SaleFileState::Gone:
    case SaleFileState::Replaced: break;
  }
  return Answered(ctx, answer, failed);
}

// After the answer is on the disk: the sale file goes only while it is still the one answered.
Delivered RemoveAnsweredFile(AppContext& ctx, const PendingAnswer& answer) {
  if (CheckSaleFile(ctx, answer.name, answer.file) == SaleFileState::Same) {
    ctx.ports.files.DeleteFile(ctx.DataPath(answer.name));
  }
  return AnsweredUnlessStillThere(ctx, answer);
}

Delivered DeliverDone(AppContext& ctx, PendingAnswer& answer) {
  if (!answer.written) {
    if (!RemoveOldResult(ctx, AnswerPath(ctx, answer.name, false)) ||
        !RemoveOldResult(ctx, FailReasonPath(ctx, answer.name))) {
      return Delivery::Owed;
    }
    // Written whole before the sale file goes: the point-of-sale application never finds a
    // result file holding the sale's XML or half of the lines.
    const std::optional<std::string> bytes =
        DoneLines(answer.numbers.zno, answer.numbers.receiptno).ToBytes(ctx.ports.codePage);
    if (!bytes || !ctx.ports.files.WriteFileDurably(AnswerPath(ctx, answer.name, true), *bytes)) {
      return Delivery::Owed;
    }
    answer.written = true;
  }
  return RemoveAnsweredFile(ctx, answer);
}

Delivered DeliverFail(AppContext& ctx, const PendingAnswer& answer) {
  const std::u16string path = ctx.DataPath(answer.name);
  const std::u16string failPath = AnswerPath(ctx, answer.name, false);
  // The sale file is still here, so a .fail beside it is an earlier sale's; the rename never
  // replaces a file.
  if (!RemoveOldResult(ctx, AnswerPath(ctx, answer.name, true)) || !RemoveOldResult(ctx, failPath)) {
    return Delivery::Owed;
  }
  // The point-of-sale application finds the reason as soon as it finds the .fail.
  const std::optional<FailCode> code = WriteFailReason(ctx, answer.name);
  if (!code) return Delivery::Owed;
  // The reason file took a durable write: the sale file is looked at again right before it moves.
  switch (CheckSaleFile(ctx, answer.name, answer.file)) {
    case SaleFileState::CannotTell: return Delivery::Owed;
    case SaleFileState::Gone: return Delivery::Gone;
    case SaleFileState::Replaced: return Delivery::Replaced;
    case SaleFileState::Same: break;
  }
  ctx.ports.files.MoveFileDurably(path, failPath);
  return AnsweredUnlessStillThere(ctx, answer, code);
}

}  // namespace

void SayReplaced(AppContext& ctx, const std::u16string& name, const std::optional<PendingAnswer>& outcome,
                 bool atStart) {
  std::u16string said = sale_text::kReplacedOutcomeUnknown;
  if (outcome && outcome->printed) {
    said = sale_text::kDecisionPrinted + IntText(outcome->numbers.zno) + sale_text::kDecisionReceipt +
           IntText(outcome->numbers.receiptno) + u")";
  } else if (outcome) {
    said = sale_text::kDecisionNotPrinted;
  }
  ctx.Log(name + sale_text::kReplaced + said + (atStart ? sale_text::kReplacedAtStart : sale_text::kReplacedNewSale));
}

namespace {

Delivered TryToDeliver(AppContext& ctx, PendingAnswer& answer) {
  switch (CheckSaleFile(ctx, answer.name, answer.file)) {
    case SaleFileState::CannotTell: return Delivery::Owed;
    case SaleFileState::Gone:
      // Answered in an earlier run, withdrawn, or taken away after its answer was written.
      if (answer.written) return Answered(ctx, answer);
      ctx.Seen.RemoveIgnoringCase(answer.name);
      return Delivery::Gone;
    case SaleFileState::Replaced:
      if (answer.written) return Answered(ctx, answer);  // a new sale after the answer
      SayReplaced(ctx, answer.name, answer, false);
      ctx.Seen.RemoveIgnoringCase(answer.name);  // the new file is picked like any new sale
      return Delivery::Replaced;
    case SaleFileState::Same: break;
  }
  const Delivered delivered = answer.printed ? DeliverDone(ctx, answer) : DeliverFail(ctx, answer);
  const Delivery delivery = delivered.delivery;
  if (delivery == Delivery::Replaced) SayReplaced(ctx, answer.name, answer, false);
  if (delivery == Delivery::Replaced || delivery == Delivery::Gone) ctx.Seen.RemoveIgnoringCase(answer.name);
  return delivered;
}

}  // namespace

Delivered DeliverAnswer(AppContext& ctx, PendingAnswer& answer) { return TryToDeliver(ctx, answer); }
