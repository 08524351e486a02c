#include "app/sale/ExchangeFolder.h"

#include "common/NumberText.h"
#include "common/TextRules.h"
#include "port/Clock.h"
#include "port/FileSystem.h"
#include "port/FolderWatch.h"
#include "port/Sha256.h"
#include "port/XmlDom.h"
#include "app/AppContext.h"
#include "app/sale/SaleTexts.h"

namespace {

constexpr char16_t kSaleMask[] = u"*.xml";
constexpr char16_t kSaleExtension[] = u".xml";
// Without a reported change the folder is still listed this often, for a watch that misses
// changes without saying so.
constexpr std::int64_t kFullLookMs = 3000;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string Trimmed(std::u16string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return text.substr(start);
}

// The folder as the listing calls take it: blanks trimmed, one backslash at the end.
std::u16string ListedFolder(const std::u16string& folder) {
  std::u16string listed = Trimmed(folder);
  if (listed.empty() || listed.back() != u'\\') listed += u'\\';
  return listed;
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
std::optional<std::vector<std::u16string>> ListSaleFiles(AppContext& ctx, ListingNews& news) {
  const std::u16string folder = ListedFolder(ctx.DataFolder);
  FileListing listing = ctx.ports.files.ListFilesChecked(folder, kSaleMask);
  news.listed = true;
  news.readable = listing.complete;
  // Said once each way.
  if (!listing.complete) {
    if (ctx.UnreadablePaths.insert(folder).second) {
      const std::u16string line = sale_text::kFolderUnreachable + folder + u" (" + listing.reason + u")";
      ctx.Log(line);
      news.said.push_back(line);
    }
    return std::nullopt;
  }
  if (ctx.UnreadablePaths.erase(folder)) {
    const std::u16string line = sale_text::kFolderBack + folder;
    ctx.Log(line);
    news.said.push_back(line);
  }
  std::erase_if(listing.names, [](const std::u16string& name) { return !IsSaleFileName(name); });
  std::erase_if(listing.names, [&ctx, &news](const std::u16string& name) {
    if (!IsReservedName(name)) return false;
    if (ctx.ReservedNamesSaid.insert(name).second) {
      const std::u16string line = name + sale_text::kReservedName;
      ctx.Log(line);
      news.said.push_back(line);
    }
    return true;
  });
  news.saleFiles = static_cast<int>(listing.names.size());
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

std::vector<std::u16string> ListFiles(const FileSystem& files, const std::u16string& folder,
                                      const std::u16string& mask) {
  return files.ListFiles(ListedFolder(folder), mask);
}

bool ExchangeFolder::MarkPresentSaleFilesSeen(AppContext& ctx) {
  auto names = ListSaleFiles(ctx, News);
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
  auto names = ListSaleFiles(ctx, News);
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

void CleanUpSaleFile(AppContext& ctx, const std::u16string& name) {
  // A name kept while the folder cannot be read is forgotten by the next listing without it.
  if (Probe(ctx, ctx.DataPath(name)).presence == Presence::NotThere) ctx.Seen.RemoveIgnoringCase(name);
}
