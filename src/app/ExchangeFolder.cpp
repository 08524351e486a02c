#include "app/ExchangeFolder.h"

#include "common/NumberText.h"
#include "port/FileSystem.h"
#include "app/AppContext.h"

namespace {

constexpr char16_t kSaleMask[] = u"*.xml";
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

}  // namespace

std::vector<std::u16string> ListFiles(const FileSystem& files, std::u16string folder,
                                      const std::u16string& mask) {
  folder = Trimmed(folder);
  if (folder.empty() || folder.back() != u'\\') folder += u'\\';
  return files.ListFiles(folder, mask);
}

void MarkPresentSaleFilesSeen(AppContext& ctx) {
  ctx.FolderFiles = ListFiles(ctx.ports.files, ctx.DataFolder, kSaleMask);
  for (const auto& name : ctx.FolderFiles) ctx.Seen.Add(name);
}

std::u16string NextSaleFile(AppContext& ctx) {
  ctx.FolderFiles = ListFiles(ctx.ports.files, ctx.DataFolder, kSaleMask);
  for (const auto& name : ctx.FolderFiles) {
    if (ctx.Seen.Contains(name)) continue;
    // Still being written by the point-of-sale application: it would read as a broken sale.
    if (ctx.ports.files.IsOpenForWriting(ctx.DataPath(name))) continue;
    ctx.Seen.Add(name);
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
  ctx.Log(name + kOpening);
  return ctx.DataPath(name);
}

void FinishSaleFile(AppContext& ctx, const std::u16string& name, bool success,
                    std::int32_t zno, std::int32_t receiptno) {
  FileSystem& files = ctx.ports.files;
  const std::u16string path = ctx.DataPath(name);
  if (!success) {
    files.MoveFile(path, ctx.DataPath(WithExtension(name, u".fail")));
    return;
  }
  const std::u16string donePath = ctx.DataPath(WithExtension(name, u".done"));
  files.MoveFile(path, donePath);
  ctx.ResultLines.Clear();
  ctx.ResultLines.Add(u"ZNo=" + IntText(zno));
  ctx.ResultLines.Add(u"FNo=" + IntText(receiptno));
  ctx.ResultLines.Add(kPrinted);
  SaveTextLines(files, donePath, ctx.ports.codePage, ctx.ResultLines);
}

void CleanUpSaleFile(AppContext& ctx, const std::u16string& name, bool success) {
  FileSystem& files = ctx.ports.files;
  const std::u16string path = ctx.DataPath(name);
  // A printed sale must not be printed again; an unprinted one whose rename failed is kept,
  // so the sale is not lost (it stays seen until the next start).
  if (success && files.FileExists(path)) files.DeleteFile(path);
  if (!files.FileExists(path)) ctx.Seen.RemoveIgnoringCase(name);
}
