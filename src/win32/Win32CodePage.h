#pragma once
// The system ANSI code page (CP_ACP).
#include "port/CodePage.h"

class Win32CodePage : public CodePage {
 public:
  std::string ToAnsi(std::u16string_view text) const override;
  std::u16string FromAnsi(std::string_view bytes) const override;
};
