#include "SimFiles.h"

#include <cstdlib>

#include "common/Utf.h"

namespace sim {
namespace {

std::FILE* Open(const std::string& utf8Path, const char* mode) {
  if (utf8Path.empty()) return nullptr;
#if defined(_WIN32)
  const std::u16string path = Utf8ToUtf16(utf8Path);
  const std::u16string wideMode = Utf8ToUtf16(mode);
  return _wfopen(reinterpret_cast<const wchar_t*>(path.c_str()),
                 reinterpret_cast<const wchar_t*>(wideMode.c_str()));
#else
  return std::fopen(utf8Path.c_str(), mode);
#endif
}

int Rename(const std::string& from, const std::string& to) {
#if defined(_WIN32)
  // The C runtime's rename never replaces a file on Windows.
  _wremove(reinterpret_cast<const wchar_t*>(Utf8ToUtf16(to).c_str()));
  return _wrename(reinterpret_cast<const wchar_t*>(Utf8ToUtf16(from).c_str()),
                  reinterpret_cast<const wchar_t*>(Utf8ToUtf16(to).c_str()));
#else
  return std::rename(from.c_str(), to.c_str());
#endif
}

bool WriteAndClose(FileHandle file, std::string_view bytes) {
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  const bool flushed = std::fflush(file.get()) == 0;
  return written && flushed && std::fclose(file.release()) == 0;
}

}  // namespace

// Binary mode: lines end in LF on every platform.
LineFile::LineFile(const std::string& utf8Path) : file_(Open(utf8Path, "ab")) {
  // Where an appending file starts before its first write is up to the C runtime.
  if (file_) std::fseek(file_.get(), 0, SEEK_END);
}

void LineFile::WriteLine(std::string_view line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_.get());
  std::fputc('\n', file_.get());
  std::fflush(file_.get());
}

long long LineFile::Size() const { return file_ ? std::ftell(file_.get()) : 0; }

bool ReplaceWholeFile(const std::string& utf8Path, std::string_view bytes) {
  const std::string fresh = utf8Path + ".new";
  if (!WriteAndClose(FileHandle(Open(fresh, "wb")), bytes)) return false;
  return Rename(fresh, utf8Path) == 0;
}

void CutFile(const std::string& utf8Path, long long size) {
  const auto text = ReadWholeFile(utf8Path);
  if (!text || size < 0 || static_cast<long long>(text->size()) <= size) return;
  WriteAndClose(FileHandle(Open(utf8Path, "wb")),
                std::string_view(*text).substr(0, static_cast<std::size_t>(size)));
}

bool FileExistsAt(const std::string& utf8Path) { return FileHandle(Open(utf8Path, "rb")) != nullptr; }

std::optional<std::string> ReadWholeFile(const std::string& utf8Path) {
  const FileHandle file(Open(utf8Path, "rb"));
  if (!file) return std::nullopt;
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, n);
  if (std::ferror(file.get())) return std::nullopt;
  return text;
}

std::optional<std::string> EnvironmentValue(const char* name) {
#if defined(_WIN32)
  const std::u16string wideName = Utf8ToUtf16(name);
  const wchar_t* value = _wgetenv(reinterpret_cast<const wchar_t*>(wideName.c_str()));
  if (!value) return std::nullopt;
  return Utf16ToUtf8(reinterpret_cast<const char16_t*>(value));
#else
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
#endif
}

}  // namespace sim
