#include "app/SaleRecordFile.h"

#include <algorithm>

#include "port/FileSystem.h"
#include "app/AppContext.h"
#include "app/ExchangeFolder.h"
#include "app/FailReason.h"
#include "app/SaleOutcome.h"
#include "app/SaleTexts.h"

namespace {

bool Owed(const AppContext& ctx, const std::u16string& name) {
  if (ctx.InFlight.sale && ctx.InFlight.sale->name == name) return true;
  return std::any_of(ctx.InFlight.answers.begin(), ctx.InFlight.answers.end(),
                     [&](const PendingAnswer& a) { return a.name == name; });
}

// Files present at start that the record does not name: answered .fail without printing.
void AnswerFilesLeftAtStart(AppContext& ctx, const std::vector<std::u16string>& present) {
  std::u16string unanswered;
  bool added = false;
  for (const std::u16string& name : present) {
    if (Owed(ctx, name)) continue;
    // Still being written: a sale arriving now, taken like any new one.
    if (ctx.ports.files.IsOpenForWriting(ctx.DataPath(name))) {
      ctx.Seen.RemoveIgnoringCase(name);
      continue;
    }
    if (ctx.InFlight.damaged && !ctx.InFlight.sale) {
      // Which of them was on the register is unknown: none is answered by guess.
      unanswered += (unanswered.empty() ? u"" : u", ") + name;
      continue;
    }
    const FileProbe probe = Probe(ctx, ctx.DataPath(name));
    if (probe.presence == Presence::NotThere) continue;
    ctx.Log(name + sale_text::kLeftAtStart);
    RememberFailReason(ctx, name, PlainFailReason(FailCode::PresentAtStart, name + sale_text::kLeftAtStart));
    std::optional<FileStamp> stamp;
    if (probe.presence == Presence::There) stamp = probe.stamp;
    ctx.InFlight.answers.push_back({name, false, {}, stamp});
    added = true;
  }
  if (!unanswered.empty()) ctx.Log(sale_text::kRecordUnknownSale + unanswered);
  if (added) SaveSaleRecord(ctx);
}

}  // namespace

bool SaveSaleRecord(AppContext& ctx) {
  FileSystem& files = ctx.ports.files;
  const std::u16string path = ctx.DataPath(kSaleRecordName);
  bool saved = false;
  if (ctx.InFlight.Empty()) {
    const Presence presence = Probe(ctx, path).presence;
    saved = presence == Presence::NotThere || (presence == Presence::There && files.DeleteFile(path));
  } else {
    saved = files.WriteFileDurably(path, SaleRecordBytes(ctx.InFlight));
  }
  if (saved) {
    ctx.SaleRecordWarned = false;
    return true;
  }
  if (!ctx.SaleRecordWarned) ctx.Log(sale_text::kRecordNotWritten + path);
  ctx.SaleRecordWarned = true;
  return false;
}

bool LoadSaleRecord(AppContext& ctx) {
  const std::u16string path = ctx.DataPath(kSaleRecordName);
  const FileProbe probe = Probe(ctx, path);
  if (probe.presence == Presence::CannotTell) return false;
  if (probe.presence == Presence::NotThere) return true;
  const auto bytes = ctx.ports.files.ReadFile(path);
  if (!bytes) {
    if (ctx.UnreadablePaths.insert(path).second) ctx.Log(sale_text::kCannotTell + path);
    return false;
  }
  ctx.UnreadablePaths.erase(path);
  ctx.InFlight = ParseSaleRecord(*bytes);
  if (ctx.InFlight.damaged) ctx.Log(sale_text::kRecordDamaged + path);
  if (ctx.InFlight.sale) ctx.InFlight.sale->fromEarlierRun = true;
  return true;
}

bool SettleFilesOfEarlierRun(AppContext& ctx, ExchangeFolder& folder) {
  EarlierRunFiles& run = ctx.EarlierRun;
  if (!run.owed) return true;
  if (!run.recordKnown) run.recordKnown = LoadSaleRecord(ctx);
  if (!run.recordKnown) return false;
  if (!run.presentKnown) run.presentKnown = folder.MarkPresentSaleFilesSeen(ctx);
  if (!run.presentKnown) return false;
  run.owed = false;
  AnswerFilesLeftAtStart(ctx, folder.Files());
  RetryPendingAnswers(ctx);
  return true;
}
