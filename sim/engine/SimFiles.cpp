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

}  // namespace

// Binary mode: lines end in LF on every platform.
LineFile::LineFile(const std::string& utf8Path) : file_(Open(utf8Path, "ab")) {}

void LineFile::WriteLine(std::string_view line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_.get());
  std::fputc('\n', file_.get());
  std::fflush(file_.get());
}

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
