#include "port/CodePageFlags.h"

namespace {

// The code pages whose conversions take dwFlags 0 (UTF-8 and GB18030 also the error flag)
// and no default character.
bool TakesNoFlags(std::uint32_t codePage) {
  switch (codePage) {
    case 42:     // symbol
    case 50220:  // ISO-2022 Japanese
    case 50221:
    case 50222:
    case 50225:  // ISO-2022 Korean
    case 50227:  // ISO-2022 Simplified Chinese
    case 50229:  // ISO-2022 Traditional Chinese
    case 52936:  // HZ-GB2312
    case 54936:  // GB18030
    case 65000:  // UTF-7
    case kCodePageUtf8:
      return true;
    default:
      return codePage >= 57002 && codePage <= 57011;  // ISCII
  }
}

}  // namespace

CodePageFlags FlagsForCodePage(std::uint32_t codePage) {
  if (TakesNoFlags(codePage)) return {};
  return {kWcNoBestFitChars, true, 0};
}
