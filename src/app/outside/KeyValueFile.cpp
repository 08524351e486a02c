#include "app/outside/KeyValueFile.h"

#include <optional>

#include "common/TrToAscii.h"
#include "port/CodePage.h"

namespace {

std::u16string Digits(int value, std::size_t width) {
  std::u16string text;
  for (unsigned v = value < 0 ? 0u : static_cast<unsigned>(value); v > 0 || text.empty(); v /= 10)
    text.insert(text.begin(), static_cast<char16_t>(u'0' + v % 10));
  while (text.size() < width) text.insert(text.begin(), u'0');
  return text.substr(text.size() - width);
}

std::u16string OneLine(std::u16string text) {
  for (char16_t& c : text) {
    if (c < u' ' || c == u'\u007F') c = u' ';
  }
  return text;
}

std::string AsciiFallback(const std::u16string& text) {
  std::string bytes;
  for (const char16_t c : TrToAscii(text)) bytes += c < 0x80 ? static_cast<char>(c) : '?';
  return bytes;
}

}  // namespace

std::string KeyValueBytes(const KeyValues& values, const CodePage& ansi) {
  std::string bytes;
  for (const auto& [key, value] : values) {
    const std::u16string line = std::u16string(key.begin(), key.end()) + u"=" + OneLine(value);
    const std::optional<std::string> converted = ansi.ToAnsi(line);
    bytes += converted ? *converted : AsciiFallback(line);
    bytes += "\r\n";
  }
  return bytes;
}

std::u16string KeyValueOf(std::string_view bytes, std::string_view key, const CodePage& ansi) {
  const std::string prefix = std::string(key) + "=";
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    if (line.substr(0, prefix.size()) == prefix) {
      return ansi.FromAnsi(line.substr(prefix.size())).value_or(std::u16string());
    }
    start = end + 1;
  }
  return {};
}

std::u16string DateText(const LocalTime& t) {
  return Digits(t.year, 4) + u"-" + Digits(t.month, 2) + u"-" + Digits(t.day, 2);
}

std::u16string DateTimeText(const LocalTime& t) {
  return DateText(t) + u" " + Digits(t.hour, 2) + u":" + Digits(t.minute, 2) + u":" + Digits(t.second, 2);
}
