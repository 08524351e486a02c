#include "posix/Cp1254CodePage.h"

#include "common/Cp1254.h"

std::optional<std::string> Cp1254CodePage::ToAnsi(std::u16string_view text) const {
  return Utf16ToCp1254(text);
}

std::optional<std::u16string> Cp1254CodePage::FromAnsi(std::string_view bytes) const {
  return Cp1254ToUtf16(bytes);
}
