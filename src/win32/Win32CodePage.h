#pragma once
// Conversions through one Windows code page; the program uses the system ANSI code page.
#include <windows.h>

#include "port/CodePage.h"

class Win32CodePage : public CodePage {
 public:
  explicit Win32CodePage(UINT codePage = GetACP()) : codePage_(codePage) {}
  std::optional<std::string> ToAnsi(std::u16string_view text) const override;
  std::optional<std::u16string> FromAnsi(std::string_view bytes) const override;

 private:
  UINT codePage_;
};
