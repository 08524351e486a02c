#pragma once
// The system ANSI code page: device texts and ANSI text files are made only through this.
#include <optional>
#include <string>
#include <string_view>

class CodePage {
 public:
  virtual ~CodePage() = default;
  // Characters the code page lacks become '?' (a replacement character for UTF-8);
  // nullopt only when the system refused the conversion.
  virtual std::optional<std::string> ToAnsi(std::u16string_view text) const = 0;
  virtual std::optional<std::u16string> FromAnsi(std::string_view bytes) const = 0;
};
