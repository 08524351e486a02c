#pragma once
// Pieces of a journal line; the format itself is described in Journal.h.
#include <cstddef>
#include <string>
#include <string_view>

#include "device/ArApi.h"

namespace sim {

// Bytes in double quotes: \\, \" and every byte outside 0x20..0x7E as \xHH.
std::string QuoteText(std::string_view bytes);
// A C text from the caller: quoted up to its NUL, or NULL.
std::string QuoteCText(const char* text);
// A fixed-size character field: quoted up to its first NUL or its end.
std::string QuoteField(const char* field, std::size_t size);
// printf "%.15g" in the C locale, whatever the process locale is.
std::string FormatReal(double value);
std::string FormatItem(const TReceiptItem* item);
std::string FormatSection(const SectionEntry& entry);

// One call: NAME(arg, ...) -> result[ out=value].
class CallLine {
 public:
  explicit CallLine(std::string_view name);

  CallLine& Text(const char* text);
  CallLine& Int(int value);
  CallLine& Real(double value);
  CallLine& OutPointer(const void* pointer);  // "out", or NULL
  CallLine& Formatted(std::string_view text);

  std::string Finish(std::string_view result) const;
  std::string Finish(int result) const;
  std::string Finish(int result, std::string_view out) const;

 private:
  void Next();
  std::string text_;
  bool first_ = true;
};

}  // namespace sim
