#include "win32/Win32Regional.h"

#include <windows.h>

namespace {

// The first character of a locale value; `fallback` when the locale answers nothing.
char16_t LocaleChar(LCTYPE type, char16_t fallback) {
  wchar_t value[8]{};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, 8) < 2) return fallback;
  return static_cast<char16_t>(value[0]);
}

}  // namespace

Win32Regional::Win32Regional()
    : decimal_(LocaleChar(LOCALE_SDECIMAL, u'.')), thousands_(LocaleChar(LOCALE_STHOUSAND, u',')) {}
