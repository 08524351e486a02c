#include "app/outside/StatusFile.h"

#include <charconv>

#include "common/NumberText.h"
#include "common/Utf.h"
#include "port/Clock.h"
#include "port/FileSystem.h"
#include "port/Host.h"
#include "app/AppContext.h"
#include "app/sale/ExchangeFolder.h"
#include "app/sale/SaleResult.h"
#include "app/sale/SaleEvidence.h"
#include "app/outside/StatusMetrics.h"
#include "app/outside/SupportTexts.h"

namespace {

int CountOf(const std::u16string& text) {
  const std::string ascii = Utf16ToUtf8(text);
  int value = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return error == std::errc() && end == ascii.data() + ascii.size() && value >= 0 ? value : 0;
}

// Counts belong to one day: the first look on a new day starts them again.
void RollCounts(ProgramStatus& status, const std::u16string& today) {
  if (status.countDate == today) return;
  status.countDate = today;
  status.doneToday = 0;
  status.failToday = 0;
}

std::u16string StatusPath(const AppContext& ctx) { return ctx.DataPath(kStatusFileName); }

std::int64_t UnixSeconds(const AppContext& ctx) {
  const std::int64_t ms = ctx.ports.clock.UnixMs();
  return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

// The metrics file after the status file it mirrors. Its failure is said once and never keeps
// the status file from being written.
void WriteMetrics(AppContext& ctx, const std::string& unstamped, std::int64_t unixSeconds) {
  ProgramStatus& status = ctx.Status;
  FileSystem& files = ctx.ports.files;
  const std::u16string folder = ctx.DataPath(kMetricsFolderName);
  const std::u16string path = folder + u"\\" + kMetricsFileName;
  // Never torn: the collector reads only *.prom files, and the temporary beside it is not one.
  // The folder is made only when a write finds it missing, not looked for at every write.
  const std::string text = StatusMetricsText(status, ctx.flags.DeviceReady, unixSeconds);
  const bool written = files.WriteFile(path, text) ||
                       (!files.FolderExists(folder) && files.CreateFolder(folder) && files.WriteFile(path, text));
  if (!written) {
    if (!status.metricsWriteFailed) ctx.Log(support_text::kMetricsNotWritten + path);
    status.metricsWriteFailed = true;
  } else {
    status.metricsWriteFailed = false;
  }
  // Tried again with the status file's next write, not on every look.
  status.metricsWritten = unstamped;
}

bool Settled(RunState state) {
  return state != RunState::Printing && state != RunState::WaitingForRegister &&
         state != RunState::WaitingForOperator;
}

void Write(AppContext& ctx, bool evenIfUnchanged) {
  ProgramStatus& status = ctx.Status;
  if (!status.started || status.writesHeld > 0) return;
  const LocalTime now = ctx.ports.clock.Local();
  const std::int64_t nowMs = ctx.ports.clock.NowMs();
  RollCounts(status, DateText(now));
  const std::string content = KeyValueBytes(StatusLines(ctx, u""), ctx.ports.codePage);
  const std::string metrics = StatusMetricsText(status, ctx.flags.DeviceReady, 0);
  const bool due = nowMs - status.writtenMs >= kStatusRewriteMs || nowMs < status.writtenMs;
  if (!evenIfUnchanged && content == status.written && metrics == status.metricsWritten && !due) return;
  status.writtenMs = nowMs;
  const std::string bytes = KeyValueBytes(StatusLines(ctx, DateTimeText(now)), ctx.ports.codePage);
  // Never torn; a power cut may lose the last write, and the next start writes it anew.
  if (!ctx.ports.files.WriteFile(StatusPath(ctx), bytes)) {
    if (!status.writeFailed) ctx.Log(support_text::kStatusNotWritten + StatusPath(ctx));
    status.writeFailed = true;
    return;
  }
  status.written = content;
  status.writeFailed = false;
  WriteMetrics(ctx, metrics, UnixSeconds(ctx));
}

}  // namespace

StatusWritesHeld::StatusWritesHeld(AppContext& ctx) : ctx_(ctx) { ++ctx_.Status.writesHeld; }

StatusWritesHeld::~StatusWritesHeld() {
  if (--ctx_.Status.writesHeld > 0) return;
  try {
    Write(ctx_, false);
  } catch (...) {
    // The next write carries what this one could not.
  }
}

KeyValues StatusLines(const AppContext& ctx, const std::u16string& writeTime) {
  const ProgramStatus& s = ctx.Status;
  const std::optional<RegisterNumbers>& printed = s.lastPrinted;
  return {
      {"Surum", s.version},
      {"Mimari", s.architecture},
      {"SurecNo", IntText(s.processId)},
      {"Baslangic", s.startTime},
      {"Durum", Utf8ToUtf16(RunStateId(ShownRunState(s)))},
      {"Satis", s.state == RunState::Printing ? s.saleName : u""},
      {"Port", ctx.settings.ComPort.empty() ? u"" : u"COM" + ctx.settings.ComPort},
      {"CihazId", ctx.settings.DeviceId},
      {"FisDuzeni", ctx.settings.ReceiptMethod == kReceiptMethodDetailed ? u"AYRINTILI" : u"TEMEL"},
      {"SonZNo", printed ? IntText(printed->zno) : u""},
      {"SonFisNo", printed ? IntText(printed->receiptno) : u""},
      {"SonCevap", s.lastAnswerName},
      {"SonCevapTuru", s.lastAnswerKind},
      {"SonCevapZamani", s.lastAnswerTime},
      {"Tarih", s.countDate},
      {"BugunDone", IntText(s.doneToday)},
      {"BugunFail", IntText(s.failToday)},
      {"AcikSatis", s.open ? s.open->name : u""},
      {"AcikSatisBaslangic", s.open ? s.open->since : u""},
      {"AcikSatisNedeni", s.open ? s.open->why : u""},
      {"SonHata", s.lastError},
      {"SonHataZamani", s.lastErrorTime},
      {"YazmaZamani", writeTime},
  };
}

void StartStatus(AppContext& ctx) {
  ProgramStatus& status = ctx.Status;
  Host& host = ctx.ports.host;
  std::u16string ignored;
  status.started = true;
  status.version = host.AppVersion(&ignored).value_or(u"");
  status.architecture = host.Architecture();
  status.processId = host.ProcessId();
  const LocalTime now = ctx.ports.clock.Local();
  status.startTime = DateTimeText(now);
  status.startUnix = UnixSeconds(ctx);
  status.state = RunState::Starting;
  // A restart the same day goes on counting where the earlier run stopped.
  if (const auto old = ctx.ports.files.ReadFile(StatusPath(ctx))) {
    // The last receipt's numbers stand until this run prints: the register gives them only
    // with a receipt.
    const auto zno = ParseInt32(KeyValueOf(*old, "SonZNo", ctx.ports.codePage));
    const auto receiptno = ParseInt32(KeyValueOf(*old, "SonFisNo", ctx.ports.codePage));
    if (zno && receiptno) status.lastPrinted = RegisterNumbers{*zno, *receiptno};
    if (KeyValueOf(*old, "Tarih", ctx.ports.codePage) == DateText(now)) {
      status.countDate = DateText(now);
      status.doneToday = CountOf(KeyValueOf(*old, "BugunDone", ctx.ports.codePage));
      status.failToday = CountOf(KeyValueOf(*old, "BugunFail", ctx.ports.codePage));
    }
  }
  Write(ctx, true);
}

void SetRunState(AppContext& ctx, RunState state) {
  ctx.Status.state = state;
  if (state != RunState::Printing) ctx.Status.saleName.clear();
  Write(ctx, false);
}

void SetPrintingStatus(AppContext& ctx, const std::u16string& name) {
  ctx.Status.saleName = name;
  ctx.Status.state = RunState::Printing;
  Write(ctx, false);
}

void SetOpenOutcome(AppContext& ctx, const std::u16string& name, const std::u16string& why) {
  ProgramStatus& status = ctx.Status;
  if (!status.open || status.open->name != name) {
    status.open = OpenOutcome{name, DateTimeText(ctx.ports.clock.Local()), why, UnixSeconds(ctx)};
  }
  status.open->why = why;
  Write(ctx, false);
}

void NoteAnswer(AppContext& ctx, const std::u16string& answerName, std::optional<FailCode> failed, bool counted) {
  ProgramStatus& status = ctx.Status;
  const LocalTime now = ctx.ports.clock.Local();
  const bool printed = !failed;
  RollCounts(status, DateText(now));
  status.lastAnswerName = answerName;
  status.lastAnswerKind = printed ? u"done" : u"fail";
  status.lastAnswerTime = DateTimeText(now);
  status.lastAnswerUnix = UnixSeconds(ctx);
  if (counted) ++(printed ? status.doneToday : status.failToday);
  ++(printed ? status.answersDone : status.answersFail);
  if (failed) ++status.failures[*failed];
  // Its sale file has gone from the folder.
  if (status.saleFilesWaiting > 0) --status.saleFilesWaiting;
  Write(ctx, false);
}

void NoteSaleFilesListed(AppContext& ctx, int count) { ctx.Status.saleFilesWaiting = count; }
void NoteAnswerOwed(AppContext& ctx, const std::u16string& saleName, bool owed) {
  std::set<std::u16string>& names = ctx.Status.answersOwed;
  if (owed ? names.insert(saleName).second : names.erase(saleName) > 0) Write(ctx, false);
}

void NoteFolderReadable(AppContext& ctx, bool readable) {
  if (ctx.Status.folderUnreadable == !readable) return;
  ctx.Status.folderUnreadable = !readable;
  Write(ctx, false);
}

void NoteRecordDamaged(AppContext& ctx, bool damaged) {
  if (ctx.Status.recordDamaged == damaged) return;
  ctx.Status.recordDamaged = damaged;
  Write(ctx, false);
}

void NoteUndecidedFiles(AppContext& ctx) {
  if (!ctx.InFlight.sale && ctx.InFlight.toAsk.empty()) NoteRecordDamaged(ctx, false);
}

void NoteListing(AppContext& ctx, const ListingNews& news) {
  if (!news.listed) return;
  NoteFolderReadable(ctx, news.readable);
  for (const std::u16string& line : news.said) NoteError(ctx, line);
  if (news.readable) NoteSaleFilesListed(ctx, news.saleFiles);
}

void NoteError(AppContext& ctx, const std::u16string& text) {
  ctx.Status.lastError = text;
  ctx.Status.lastErrorTime = DateTimeText(ctx.ports.clock.Local());
}

void NotePrinted(AppContext& ctx, RegisterNumbers numbers) { ctx.Status.lastPrinted = numbers; }

void SettleStatusAfterPoll(AppContext& ctx, const SaleResult& result) {
  ProgramStatus& status = ctx.Status;
  if (result.verdict == SaleVerdict::Open) {
    // Undecided: the register's numbers cannot tell, the operator is asked.
    const auto& undecided = result.undecided;
    status.state = undecided ? RunState::WaitingForOperator : RunState::WaitingForRegister;
    status.saleName.clear();
    return SetOpenOutcome(ctx, result.name,
                          undecided ? DoubtText(undecided->why) : std::u16string(support_text::kOutcomeUnknown));
  }
  status.open.reset();
  if (!Settled(status.state)) status.state = ctx.flags.DeviceReady ? RunState::Idle : RunState::NotPaired;
  status.saleName.clear();
  Write(ctx, false);
}

void RefreshStatus(AppContext& ctx) { Write(ctx, false); }

void StopStatus(AppContext& ctx) {
  ctx.Status.state = RunState::Stopped;
  ctx.Status.saleName.clear();
  Write(ctx, true);
}
