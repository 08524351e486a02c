#pragma once
// The Turkish ANSI code page by table: the native build's stand-in for the system code page.
#include "port/CodePage.h"

class Cp1254CodePage : public CodePage {
 public:
  std::optional<std::string> ToAnsi(std::u16string_view text) const override;
  std::optional<std::u16string> FromAnsi(std::string_view bytes) const override;
};
