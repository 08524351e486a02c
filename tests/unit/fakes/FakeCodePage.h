#pragma once
// Windows-1254 by table, or, once `refuse` is set, a code page that refuses every conversion
// (as Windows does when it is called with flags the code page does not take), or only text
// beyond ASCII.
#include "posix/Cp1254CodePage.h"

class FakeCodePage : public CodePage {
 public:
  bool refuse = false;
  bool refuseNonAscii = false;  // takes plain ASCII text only

  std::optional<std::string> ToAnsi(std::u16string_view text) const override {
    if (refuse) return std::nullopt;
    if (refuseNonAscii) {
      for (char16_t c : text) {
        if (c > 0x7F) return std::nullopt;
      }
    }
    return table_.ToAnsi(text);
  }
  std::optional<std::u16string> FromAnsi(std::string_view bytes) const override {
    if (refuse) return std::nullopt;
    return table_.FromAnsi(bytes);
  }

 private:
  Cp1254CodePage table_;
};
