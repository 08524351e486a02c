#pragma once
// The system ANSI code page: device texts and ANSI text files are made only through this.
#include <string>
#include <string_view>

class CodePage {
 public:
  virtual ~CodePage() = default;
  // Characters the code page lacks become '?'.
  virtual std::string ToAnsi(std::u16string_view text) const = 0;
  virtual std::u16string FromAnsi(std::string_view bytes) const = 0;
};
