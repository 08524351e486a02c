#include "common/Cp1254.h"

namespace {

// 0x80..0x9F; 0 marks an unassigned byte (mapped to the C1 control of the same value).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

char16_t ToUnicode(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80] ? kHigh[b - 0x80] : b;
  switch (b) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return b;
  }
}

char ToByte(char16_t c) {
  if (c < 0x80) return static_cast<char>(c);
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (ToUnicode(static_cast<unsigned char>(b)) == c) return static_cast<char>(b);
  }
  return '?';
}

}  // namespace

std::u16string Cp1254ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char b : bytes) out.push_back(ToUnicode(static_cast<unsigned char>(b)));
  return out;
}

std::string Utf16ToCp1254(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // one character outside the BMP, one '?'
      out.push_back('?');
      continue;
    }
    out.push_back(ToByte(c));
  }
  return out;
}
