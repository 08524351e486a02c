#include "exchange/SaleRecordsConversion.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "port/Regional.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::optional<double> ParseRegionalFloat(std::u16string_view text, char16_t decimalSeparator) {
  // Rewritten as ASCII with "." for from_chars, checking the shape on the way.
  std::string ascii;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii += '-';
    ++i;
  }
  std::size_t digits = 0;
  bool separatorSeen = false;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsDigit(c)) {
      ascii += static_cast<char>(c);
      ++digits;
    } else if (c == decimalSeparator && !separatorSeen) {
      ascii += '.';
      separatorSeen = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii += static_cast<char>(text[i++]);
    std::size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) ascii += static_cast<char>(text[i]);
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0;
  const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

double DecimalValue(std::u16string_view text, double fallback, const Regional& regional) {
  const char16_t separator = regional.DecimalSeparator();
  std::u16string replaced(text);
  for (char16_t& c : replaced) {
    if (c == u'.') c = separator;
  }
  return ParseRegionalFloat(replaced, separator).value_or(fallback);
}

int SmallWholeValue(std::u16string_view text, int fallback, const Regional& regional) {
  const std::optional<double> value = ParseRegionalFloat(text, regional.DecimalSeparator());
  if (!value || !(*value > -2.0 && *value < 256.0)) return fallback;
  // Half to even, independent of the floating-point environment.
  double rounded = std::floor(*value);
  const double fraction = *value - rounded;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  const int whole = static_cast<int>(rounded);
  return whole >= -1 && whole <= 255 ? whole : fallback;
}

std::optional<std::int32_t> IntegerValue(std::u16string_view text) { return ParseInt32(text); }
