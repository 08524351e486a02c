#include "JournalFormat.h"

#include <charconv>
#include <cstring>

namespace sim {

std::string QuoteText(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b > 0x7E) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string QuoteCText(const char* text) { return text ? QuoteText(text) : "NULL"; }

std::string QuoteField(const char* field, std::size_t size) {
  const void* nul = std::memchr(field, 0, size);
  const std::size_t length = nul ? static_cast<const char*>(nul) - field : size;
  return QuoteText(std::string_view(field, length));
}

std::string FormatReal(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::string FormatItem(const TReceiptItem* item) {
  if (!item) return "NULL";
  return "{description=" + QuoteField(item->description, sizeof item->description) +
         ", qty=" + FormatReal(item->qty) + ", price=" + FormatReal(item->price) +
         ", section=" + std::to_string(item->section) + ", plu=" + std::to_string(item->plu) +
         ", barcode=" + QuoteField(item->barcode, sizeof item->barcode) +
         ", sale_unit=" + std::to_string(item->sale_unit) +
         ", vat_rate=" + FormatReal(item->vat_rate) + "}";
}

std::string FormatSection(const SectionEntry& entry) {
  return "{name=" + QuoteField(entry.name, sizeof entry.name) +
         ", vat_index=" + std::to_string(entry.vat_index) + "}";
}

CallLine::CallLine(std::string_view name) : text_(name) { text_ += '('; }

void CallLine::Next() {
  if (!first_) text_ += ", ";
  first_ = false;
}

CallLine& CallLine::Text(const char* text) { return Formatted(QuoteCText(text)); }
CallLine& CallLine::Int(int value) { return Formatted(std::to_string(value)); }
CallLine& CallLine::Real(double value) { return Formatted(FormatReal(value)); }
CallLine& CallLine::OutPointer(const void* pointer) { return Formatted(pointer ? "out" : "NULL"); }

CallLine& CallLine::Formatted(std::string_view text) {
  Next();
  text_ += text;
  return *this;
}

std::string CallLine::Finish(std::string_view result) const {
  return text_ + ") -> " + std::string(result);
}

std::string CallLine::Finish(int result) const { return Finish(std::to_string(result)); }

std::string CallLine::Finish(int result, std::string_view out) const {
  return Finish(result) + " out=" + std::string(out);
}

}  // namespace sim
