#include "app/ExchangeFolder.h"

#include "common/NumberText.h"
#include "common/TextRules.h"
#include "port/Clock.h"
#include "port/FileSystem.h"
#include "port/FolderWatch.h"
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

SaleFileState CheckSaleFile(AppContext& ctx, const std::u16string& name,
                            const std::optional<FileStamp>& decidedFor) {
  const FileProbe probe = Probe(ctx, ctx.DataPath(name));
  switch (probe.presence) {
    case Presence::NotThere: return SaleFileState::Gone;
    case Presence::CannotTell: return SaleFileState::CannotTell;
    case Presence::There: break;
  }
  // A record written before files were told apart knows only the name.
  return !decidedFor || *decidedFor == probe.stamp ? SaleFileState::Same : SaleFileState::Replaced;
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

std::u16string BaseName(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  return Trimmed(dot == std::u16string::npos ? name : name.substr(0, dot + 1));
}

std::u16string OpenSaleFile(AppContext& ctx, const std::u16string& name) {
  const std::u16string base = BaseName(name);
  DeleteIfExists(ctx.ports.files, ctx.DataPath(base + u"done"));
  DeleteIfExists(ctx.ports.files, ctx.DataPath(base + u"fail"));
  DeleteIfExists(ctx.ports.files, FailReasonPath(ctx, name));
  ctx.Log(name + kOpening);
  return ctx.DataPath(name);
}

std::u16string AnswerPath(const AppContext& ctx, const std::u16string& name, bool printed) {
  return ctx.DataPath(WithExtension(name, printed ? u".done" : u".fail"));
}

TextLines DoneLines(std::int32_t zno, std::int32_t receiptno) {
  TextLines lines;
  lines.Add(u"ZNo=" + IntText(zno));
  lines.Add(u"FNo=" + IntText(receiptno));
  lines.Add(kPrinted);
  return lines;
}

bool WriteDoneAnswer(AppContext& ctx, const std::u16string& name, std::int32_t zno,
                     std::int32_t receiptno) {
  FileSystem& files = ctx.ports.files;
  // Written whole before the sale file goes: the point-of-sale application never finds a
  // result file holding the sale's XML or half of the lines.
  const std::optional<std::string> bytes = DoneLines(zno, receiptno).ToBytes(ctx.ports.codePage);
  if (!bytes || !files.WriteFileDurably(AnswerPath(ctx, name, true), *bytes)) return false;
  const std::u16string path = ctx.DataPath(name);
  if (Probe(ctx, path).presence == Presence::There) files.DeleteFile(path);
  // A sale file still there, or one we cannot see, would be taken again: the answer is owed.
  if (Probe(ctx, path).presence != Presence::NotThere) return false;
  NoteAnswer(ctx, WithExtension(name, u".done"), true);  // status file
  return true;
}

bool MakeFailAnswer(AppContext& ctx, const std::u16string& name) {
  FileSystem& files = ctx.ports.files;
  const std::u16string path = ctx.DataPath(name);
  // The point-of-sale application finds the reason as soon as it finds the .fail.
  if (!WriteFailReason(ctx, name)) return false;
  files.MoveFileDurably(path, AnswerPath(ctx, name, false));
  if (Probe(ctx, path).presence != Presence::NotThere) return false;
  NoteAnswer(ctx, WithExtension(name, u".fail"), false);  // status file
  return true;
}

void CleanUpSaleFile(AppContext& ctx, const std::u16string& name) {
  // A name kept while the folder cannot be read is forgotten by the next listing without it.
  if (Probe(ctx, ctx.DataPath(name)).presence == Presence::NotThere) ctx.Seen.RemoveIgnoringCase(name);
}
