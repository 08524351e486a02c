#include "win32/Win32CodePage.h"

#include <climits>

#include "port/CodePageFlags.h"

static_assert(kWcNoBestFitChars == WC_NO_BEST_FIT_CHARS);
static_assert(kWcErrInvalidChars == WC_ERR_INVALID_CHARS);
static_assert(kMbErrInvalidChars == MB_ERR_INVALID_CHARS);
static_assert(kCodePageUtf8 == CP_UTF8);

std::optional<std::string> Win32CodePage::ToAnsi(std::u16string_view text) const {
  if (text.empty()) return std::string();
  if (text.size() > INT_MAX / 4) return std::nullopt;
  const CodePageFlags flags = FlagsForCodePage(codePage_);
  const char* defaultChar = flags.defaultChar ? "?" : nullptr;
  auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(codePage_, flags.toAnsi, wide, length, nullptr, 0, defaultChar, nullptr);
  if (size <= 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(codePage_, flags.toAnsi, wide, length, bytes.data(), size, defaultChar, nullptr) != size)
    return std::nullopt;
  return bytes;
}

std::optional<std::u16string> Win32CodePage::FromAnsi(std::string_view bytes) const {
  if (bytes.empty()) return std::u16string();
  if (bytes.size() > INT_MAX) return std::nullopt;
  const DWORD flags = FlagsForCodePage(codePage_).fromAnsi;
  const int length = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(codePage_, flags, bytes.data(), length, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::u16string text(static_cast<std::size_t>(size), u'\0');
  if (MultiByteToWideChar(codePage_, flags, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()), size) !=
      size)
    return std::nullopt;
  return text;
}
