#include "app/sale/EarlierRun.h"

#include <algorithm>

#include "port/FileSystem.h"
#include "port/View.h"
#include "app/sale/AnswerFiles.h"
#include "app/AppContext.h"
#include "app/sale/ExchangeFolder.h"
#include "app/outside/FailReasonFile.h"
#include "app/sale/SaleAnswer.h"
#include "app/sale/SaleRecordFile.h"
#include "app/sale/SaleTexts.h"
#include "app/outside/StatusFile.h"

namespace {

// Whether the record owes the file under name something. A file the record names is that
// sale only if its bytes are the ones taken: other bytes make it a file present at start, and
// the record's entry for the name gives way (its outcome said in the log).
bool Owed(AppContext& ctx, const std::u16string& name, bool& changed) {
  SaleRecord& record = ctx.InFlight;
  const auto replaced = [&](const std::optional<TakenFile>& file) {
    return CheckSaleFile(ctx, name, file) == SaleFileState::Replaced;
  };
  bool owed = false;
  if (record.sale && record.sale->name == name) {
    // Still decided by the register (or the operator); its answer has no file to go on.
    if (replaced(record.sale->file)) {
      record.sale->fileReplacedAtStart = true;
      changed = true;
    } else {
      owed = true;
    }
  }
  for (auto it = record.toAsk.begin(); it != record.toAsk.end();) {
    if (it->name != name) {
      ++it;
    } else if (replaced(it->file)) {
      SayReplaced(ctx, name, std::nullopt, true);
      it = record.toAsk.erase(it);
      changed = true;
    } else {
      owed = true;
      ++it;
    }
  }
  for (auto it = record.answers.begin(); it != record.answers.end();) {
    if (it->name != name) {
      ++it;
    } else if (replaced(it->file)) {
      SayReplaced(ctx, name, *it, true);
      it = record.answers.erase(it);
      changed = true;
    } else {
      owed = true;
      ++it;
    }
  }
  return owed;
}

bool WrittenSinceStart(const AppContext& ctx, const SaleFileRead& read) {
  const std::optional<std::int64_t> start = ctx.ports.files.ProcessStartStamp();
  return start && read.state == SaleFileState::Same && read.file.stamp.writeTime >= *start;
}

// Files present at start that the record does not name: answered .fail without printing. After
// a damaged record, which of them was on the register is unknown: the operator decides each.
void AnswerFilesLeftAtStart(AppContext& ctx, const std::vector<std::u16string>& present) {
  const bool damaged = ctx.InFlight.damaged;
  if (damaged) {
    ctx.InFlight = SaleRecord{};
    ctx.InFlight.voidOwed = true;
  }
  std::u16string asked;
  bool added = damaged;
  bool answered = false;
  for (const std::u16string& name : present) {
    if (Owed(ctx, name, added)) continue;
    // Still being written: a sale arriving now, taken like any new one.
    if (ctx.ports.files.IsOpenForWriting(ctx.DataPath(name))) {
      ctx.Seen.RemoveIgnoringCase(name);
      continue;
    }
    const SaleFileRead read = ReadSaleFile(ctx, name);
    if (read.state == SaleFileState::Gone) continue;
    // Written after we started (the point-of-sale application started us and sent at once):
    // a new sale, whatever the first listing saw.
    if (WrittenSinceStart(ctx, read)) {
      ctx.Seen.RemoveIgnoringCase(name);
      continue;
    }
    // A file that cannot be read now is known by its name alone.
    std::optional<TakenFile> file;
    if (read.state == SaleFileState::Same) file = read.file;
    added = true;
    if (damaged) {
      ctx.InFlight.toAsk.push_back({name, file});
      asked += (asked.empty() ? u"" : u", ") + name;
      continue;
    }
    ctx.Log(name + sale_text::kLeftAtStart);
    RememberFailReason(ctx, name, PlainFailReason(FailCode::PresentAtStart, name + sale_text::kLeftAtStart));
    ctx.InFlight.answers.push_back({name, false, {}, file, false, true});
    answered = true;
  }
  if (!asked.empty()) ctx.Log(sale_text::kAskEach + asked);
  if (added && SaveSaleRecord(ctx)) NoteUndecidedFiles(ctx);  // status file
  // The reasons are on the disk before the answers that follow from them.
  if (answered) ctx.ports.view.KeepLogOnDisk();
}

}  // namespace

bool TakeNextFileToAsk(AppContext& ctx) {
  SaleRecord& record = ctx.InFlight;
  while (!record.sale && !record.toAsk.empty()) {
    const FileToAsk next = record.toAsk.front();
    switch (CheckSaleFile(ctx, next.name, next.file)) {
      case SaleFileState::CannotTell: return false;  // asked again on a later tick
      case SaleFileState::Gone: break;               // answered before the cut, or withdrawn
      case SaleFileState::Replaced:
        SayReplaced(ctx, next.name, std::nullopt, false);
        ctx.Seen.RemoveIgnoringCase(next.name);  // the new file is a new sale
        break;
      case SaleFileState::Same:
        record.sale = SaleInFlight{next.name};
        record.sale->file = next.file;
        record.sale->undecided = Undecided{Doubt::RecordDamaged, {}};
        record.sale->fromEarlierRun = true;
        break;
    }
    record.toAsk.erase(record.toAsk.begin());
    if (SaveSaleRecord(ctx)) NoteUndecidedFiles(ctx);  // status file
  }
  return record.sale.has_value();
}

void VoidLeftOpenIfOwed(AppContext& ctx) {
  if (!ctx.InFlight.voidOwed || ctx.InFlight.sale) return;
  ctx.Log(sale_text::kVoidLeftOpen);
  // Nothing open is the usual answer; a receipt left open would refuse every new sale.
  ctx.ports.device.PrintReceiptVoid(ctx.DeviceId());
  ctx.InFlight.voidOwed = false;
  if (SaveSaleRecord(ctx)) NoteUndecidedFiles(ctx);  // status file
}

bool SettleFilesOfEarlierRun(AppContext& ctx, ExchangeFolder& folder) {
  EarlierRunFiles& run = ctx.EarlierRun;
  if (!run.owed) return true;
  if (!run.recordKnown) {
    run.recordKnown = LoadSaleRecord(ctx);
    if (run.recordKnown && ctx.InFlight.damaged) {
      NoteError(ctx, DamagedRecordLine(ctx));  // status file
      NoteRecordDamaged(ctx, true);
    }
  }
  if (!run.recordKnown) return false;
  if (!run.presentKnown) {
    run.presentKnown = folder.MarkPresentSaleFilesSeen(ctx);
    NoteListing(ctx, folder.TakeNews());  // status file
  }
  if (!run.presentKnown) return false;
  run.owed = false;
  AnswerFilesLeftAtStart(ctx, folder.Files());
  RetryPendingAnswers(ctx);
  return true;
}
