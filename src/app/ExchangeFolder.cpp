#include "app/ExchangeFolder.h"

#include "common/NumberText.h"
#include "common/TextRules.h"
#include "port/Clock.h"
#include "port/FileSystem.h"
#include "port/FolderWatch.h"
#include "port/Sha256.h"
#include "port/XmlDom.h"
#include "app/AppContext.h"
#include "app/FailReason.h"
#include "app/SaleTexts.h"
#include "app/StatusFile.h"

namespace {

constexpr char16_t kSaleMask[] = u"*.xml";
constexpr char16_t kSaleExtension[] = u".xml";
// Without a reported change the folder is still listed this often, for a watch that misses
// changes without saying so.
constexpr std::int64_t kFullLookMs = 3000;
constexpr char16_t kOpening[] = u" açılıyor...";
constexpr char16_t kPrinted[] = u"Yazdırma işlemi başarılı...";

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string Trimmed(std::u16string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return text.substr(start);
}

// The same name with its extension (from the last ".") replaced.
std::u16string WithExtension(const std::u16string& name, const char16_t* extension) {
  const size_t dot = name.rfind(u'.');
  return (dot == std::u16string::npos ? name : name.substr(0, dot)) + extension;
}

void DeleteIfExists(FileSystem& files, const std::u16string& path) {
  if (files.FileExists(path)) files.DeleteFile(path);
}

// The system matches "*.xml" against generated short names too ("h1.xmltmp" is "H1~1.XML"):
// only the long name decides.
bool IsSaleFileName(const std::u16string& name) {
  const std::u16string_view extension(kSaleExtension);
  return name.size() >= extension.size() &&
         SameTextIgnoringCase(std::u16string_view(name).substr(name.size() - extension.size()), extension);
}

// Answers to these names would land on the pairing's init.done and init.fail or on our own
// files, so they are never sales.
bool IsReservedName(const std::u16string& name) {
  const std::u16string_view view(name);
  constexpr std::u16string_view kInit = u"init.xml", kOwn = u"NiloOKC";
  return SameTextIgnoringCase(view, kInit) ||
         (view.size() >= kOwn.size() && SameTextIgnoringCase(view.substr(0, kOwn.size()), kOwn));
}

void SayCannotTell(AppContext& ctx, const std::u16string& path, const std::u16string& reason) {
  if (ctx.UnreadablePaths.insert(path).second) {
    ctx.Log(sale_text::kCannotTell + path + u" (" + reason + u")");
  }
}

// The sale files in the folder; nullopt when it could not be read (said once).
std::optional<std::vector<std::u16string>> ListSaleFiles(AppContext& ctx) {
  std::u16string folder = Trimmed(ctx.DataFolder);
  if (folder.empty() || folder.back() != u'\\') folder += u'\\';
  FileListing listing = ctx.ports.files.ListFilesChecked(folder, kSaleMask);
  // Said once each way, in the log and the status file.
  NoteFolderReadable(ctx, listing.complete);  // status file
  if (!listing.complete) {
    if (ctx.UnreadablePaths.insert(folder).second) {
      const std::u16string line = sale_text::kFolderUnreachable + folder + u" (" + listing.reason + u")";
      ctx.Log(line);
      NoteError(ctx, line);
    }
    return std::nullopt;
  }
  if (ctx.UnreadablePaths.erase(folder)) {
    const std::u16string line = sale_text::kFolderBack + folder;
    ctx.Log(line);
    NoteError(ctx, line);
  }
  std::erase_if(listing.names, [](const std::u16string& name) { return !IsSaleFileName(name); });
  std::erase_if(listing.names, [&ctx](const std::u16string& name) {
    if (!IsReservedName(name)) return false;
    if (ctx.ReservedNamesSaid.insert(name).second) {
      const std::u16string line = name + sale_text::kReservedName;
      ctx.Log(line);
      NoteError(ctx, line);
    }
    return true;
  });
  return std::move(listing.names);
}

// Whether the folder was listed only because the last listing is a few seconds old.
enum class Listing { Skipped, Reported, Periodic };

Listing DecideListing(AppContext& ctx, const FolderLook& look) {
  const bool reported = ctx.ports.watch.TakeChange();
  const std::int64_t now = ctx.ports.clock.NowMs();
  const bool old = now - look.lastListMs >= kFullLookMs || now < look.lastListMs;
  if (reported || look.due || !look.watchTrusted) return Listing::Reported;
  return old ? Listing::Periodic : Listing::Skipped;
}

}  // namespace

std::vector<std::u16string> ListFiles(const FileSystem& files, std::u16string folder,
                                      const std::u16string& mask) {
  folder = Trimmed(folder);
  if (folder.empty() || folder.back() != u'\\') folder += u'\\';
  return files.ListFiles(folder, mask);
}

bool ExchangeFolder::MarkPresentSaleFilesSeen(AppContext& ctx) {
  auto names = ListSaleFiles(ctx);
  if (!names) return false;
  FolderFiles = std::move(*names);
  NoteSaleFilesListed(ctx, static_cast<int>(FolderFiles.size()));  // status file
  for (const auto& name : FolderFiles) {
    if (!ctx.Seen.Contains(name)) ctx.Seen.Add(name);
  }
  return true;
}

FileProbe Probe(AppContext& ctx, const std::u16string& path) {
  FileProbe probe = ctx.ports.files.ProbeFile(path);
  if (probe.presence == Presence::CannotTell) {
    SayCannotTell(ctx, path, probe.reason);
  } else {
    ctx.UnreadablePaths.erase(path);
  }
  return probe;
}

namespace {

SaleFileState StateOf(Presence presence) {
  switch (presence) {
    case Presence::NotThere: return SaleFileState::Gone;
    case Presence::CannotTell: return SaleFileState::CannotTell;
    case Presence::There: break;
  }
  return SaleFileState::Same;
}

}  // namespace

SaleFileRead ReadSaleFile(AppContext& ctx, const std::u16string& name) {
  const std::u16string path = ctx.DataPath(name);
  SaleFileRead read;
  const FileProbe before = Probe(ctx, path);
  read.state = StateOf(before.presence);
  if (read.state != SaleFileState::Same) return read;
  read.file.stamp = before.stamp;
  // Refused by the reader unread; known by its size and write time alone.
  if (before.stamp.size > static_cast<std::int64_t>(xmldom::kMaxFileBytes)) return read;
  std::optional<std::string> bytes = ctx.ports.files.ReadFile(path);
  const FileProbe after = Probe(ctx, path);
  read.state = StateOf(after.presence);
  if (read.state != SaleFileState::Same) return read;
  if (!bytes || after.stamp != before.stamp) {
    // Not readable, or written again while it was read: looked at again later.
    if (!bytes) SayCannotTell(ctx, path, sale_text::kNotReadable);
    read.unreadable = !bytes;
    read.state = SaleFileState::CannotTell;
    return read;
  }
  ctx.UnreadablePaths.erase(path);
  read.file.digest = ctx.ports.sha256.Of(*bytes);
  if (!read.file.digest) SayCannotTell(ctx, path, sale_text::kNoDigest);
  read.read = true;
  read.bytes = std::move(*bytes);
  return read;
}

SaleFileState CheckSaleFile(AppContext& ctx, const std::u16string& name,
                            const std::optional<TakenFile>& decidedFor) {
  if (!decidedFor || !decidedFor->digest) {
    const FileProbe probe = Probe(ctx, ctx.DataPath(name));
    const SaleFileState state = StateOf(probe.presence);
    if (state != SaleFileState::Same) return state;
    // A record written before files were told apart knows only the name.
    return !decidedFor || decidedFor->stamp == probe.stamp ? SaleFileState::Same : SaleFileState::Replaced;
  }
  const SaleFileRead read = ReadSaleFile(ctx, name);
  if (read.state != SaleFileState::Same) return read.state;
  if (!read.file.digest) {
    // Too large to be read, or no digest from the system: only another size tells.
    return read.file.stamp.size != decidedFor->stamp.size ? SaleFileState::Replaced : SaleFileState::CannotTell;
  }
  return read.file.digest == decidedFor->digest ? SaleFileState::Same : SaleFileState::Replaced;
}

std::u16string ExchangeFolder::NextSaleFile(AppContext& ctx) {
  const Listing listing = DecideListing(ctx, Look);
  if (listing == Listing::Skipped) return {};
  Look.due = false;
  Look.lastListMs = ctx.ports.clock.NowMs();
  auto names = ListSaleFiles(ctx);
  if (!names) {
    Look.due = true;  // asked again on the next tick
    return {};
  }
  FolderFiles = std::move(*names);
  NoteSaleFilesListed(ctx, static_cast<int>(FolderFiles.size()));  // status file
  // A name is forgotten once its file is gone: a new sale under it is a new sale.
  ctx.Seen.KeepOnly(FolderFiles);
  for (const auto& name : FolderFiles) {
    if (ctx.Seen.Contains(name)) continue;
    // Still being written by the point-of-sale application: it would read as a broken sale.
    // Its closing may go unreported, so the next look lists again.
    if (ctx.ports.files.IsOpenForWriting(ctx.DataPath(name))) {
      Look.due = true;
      continue;
    }
    // A new file only the periodic listing found, and no change reported meanwhile: this
    // folder's notifications do not arrive, so every look lists from now on.
    if (listing == Listing::Periodic && !ctx.ports.watch.TakeChange()) Look.watchTrusted = false;
    ctx.Seen.Add(name);
    Look.due = true;  // more files may be waiting behind this one
    return name;
  }
  return {};
}

std::u16string AnswerName(const std::u16string& name, bool printed) {
  return WithExtension(name, printed ? u".done" : u".fail");
}

std::u16string OpenSaleFile(AppContext& ctx, const std::u16string& name) {
  DeleteIfExists(ctx.ports.files, AnswerPath(ctx, name, true));
  DeleteIfExists(ctx.ports.files, AnswerPath(ctx, name, false));
  DeleteIfExists(ctx.ports.files, FailReasonPath(ctx, name));
  ctx.Log(name + kOpening);
  return ctx.DataPath(name);
}

std::u16string AnswerPath(const AppContext& ctx, const std::u16string& name, bool printed) {
  return ctx.DataPath(AnswerName(name, printed));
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
Delivery Answered(AppContext& ctx, const PendingAnswer& answer, std::optional<FailCode> failed = std::nullopt) {
  ctx.Seen.RemoveIgnoringCase(answer.name);
  std::optional<FailCode> code;
  if (!answer.printed) code = failed.value_or(FailCode::ProgramError);
  NoteAnswer(ctx, AnswerName(answer.name, answer.printed), code, !answer.leftFromBefore);  // status file
  return Delivery::Answered;
}

// Once the answer is given: the answered file still there, or one we cannot see, would be
// taken again, so the answer is owed. Another file under the name came after the answer and
// is a sale of its own.
Delivery AnsweredUnlessStillThere(AppContext& ctx, const PendingAnswer& answer,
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
Delivery RemoveAnsweredFile(AppContext& ctx, const PendingAnswer& answer) {
  if (CheckSaleFile(ctx, answer.name, answer.file) == SaleFileState::Same) {
    ctx.ports.files.DeleteFile(ctx.DataPath(answer.name));
  }
  return AnsweredUnlessStillThere(ctx, answer);
}

Delivery DeliverDone(AppContext& ctx, PendingAnswer& answer) {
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

Delivery DeliverFail(AppContext& ctx, const PendingAnswer& answer) {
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

Delivery TryToDeliver(AppContext& ctx, PendingAnswer& answer) {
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
  const Delivery delivery = answer.printed ? DeliverDone(ctx, answer) : DeliverFail(ctx, answer);
  if (delivery == Delivery::Replaced) SayReplaced(ctx, answer.name, answer, false);
  if (delivery == Delivery::Replaced || delivery == Delivery::Gone) ctx.Seen.RemoveIgnoringCase(answer.name);
  return delivery;
}

}  // namespace

Delivery DeliverAnswer(AppContext& ctx, PendingAnswer& answer) {
  const Delivery delivery = TryToDeliver(ctx, answer);
  NoteAnswerOwed(ctx, answer.name, delivery == Delivery::Owed);  // status file
  return delivery;
}

void CleanUpSaleFile(AppContext& ctx, const std::u16string& name) {
  // A name kept while the folder cannot be read is forgotten by the next listing without it.
  if (Probe(ctx, ctx.DataPath(name)).presence == Presence::NotThere) ctx.Seen.RemoveIgnoringCase(name);
}
