#pragma once
// How the system's conversions must be called for one code page. UTF-8 (also the ANSI code
// page when Windows' "Unicode UTF-8 for worldwide language support" is on) and a few other
// code pages refuse every flag but the error flag, and any default character: with them the
// call fails and the text would come out empty.
#include <cstdint>

// The values of windows.h, checked there against these.
inline constexpr std::uint32_t kWcNoBestFitChars = 0x400;
inline constexpr std::uint32_t kWcErrInvalidChars = 0x80;
inline constexpr std::uint32_t kMbErrInvalidChars = 0x8;
inline constexpr std::uint32_t kCodePageUtf8 = 65001;

struct CodePageFlags {
  std::uint32_t toAnsi = 0;    // WideCharToMultiByte dwFlags
  bool defaultChar = false;    // pass "?" as the default character (and no used-default pointer)
  std::uint32_t fromAnsi = 0;  // MultiByteToWideChar dwFlags
};

// Code pages with a default character: no best-fit look-alikes, "?" for a missing character.
// The others: no flags and no default character; a character UTF-8 cannot take (a lone
// surrogate) or a broken byte sequence becomes U+FFFD rather than failing the whole text.
CodePageFlags FlagsForCodePage(std::uint32_t codePage);
