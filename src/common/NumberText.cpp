#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "port/Regional.h"

namespace {

// |value| = 0.digits x 10^exponent, digits holding exactly the significant digits asked for.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Correctly rounded on every platform (the C runtime's printf is not, on Windows).
DecimalDigits ToDecimal(double value, int significant) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, significant - 1);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto e = text.find('e');
  DecimalDigits d;
  d.negative = std::signbit(value);
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  return d;
}

bool AllZero(const std::string& digits) {
  return digits.find_first_not_of('0') == std::string::npos;
}

std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::u16string NonFinite(double value) {
  if (std::isnan(value)) return u"NAN";
  return value < 0 ? u"-INF" : u"INF";
}

// Rounds |d| to `decimals` places, half away from zero; digits then end at that place.
void RoundToDecimals(DecimalDigits& d, int decimals) {
  const int keep = d.exponent + decimals;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  if (keep >= static_cast<int>(d.digits.size())) {
    d.digits.append(static_cast<std::size_t>(keep) - d.digits.size(), '0');
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
  }
}

}  // namespace

std::u16string AmountText(double value, const Regional& regional) {
  if (!std::isfinite(value)) return NonFinite(value);
  DecimalDigits d = ToDecimal(value, 18);
  if (AllZero(d.digits)) return std::u16string(u"0") + regional.DecimalSeparator() + u"00";
  if (d.exponent > 18) return RateText(value, regional);
  RoundToDecimals(d, 2);
  // digits now hold exponent + 2 places (possibly fewer when the value rounds to zero).
  const int intDigits = std::max(d.exponent, 0);
  std::string all = d.digits;
  if (static_cast<int>(all.size()) < intDigits + 2) {
    all.insert(0, static_cast<std::size_t>(intDigits + 2) - all.size(), '0');
  }
  std::u16string out;
  if (d.negative && !AllZero(all)) out.push_back(u'-');
  const std::string integer = intDigits > 0 ? all.substr(0, intDigits) : "0";
  const char16_t thousands = regional.ThousandsSeparator();
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0 && thousands != 0) out.push_back(thousands);
    out.push_back(integer[i]);
  }
  out.push_back(regional.DecimalSeparator());
  out += Widen(std::string_view(all).substr(all.size() - 2));
  return out;
}

std::u16string RateText(double value, const Regional& regional) {
  if (!std::isfinite(value)) return NonFinite(value);
  DecimalDigits d = ToDecimal(value, 15);
  if (AllZero(d.digits)) return u"0";
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  const char16_t sep = regional.DecimalSeparator();
  std::u16string out = d.negative ? u"-" : u"";
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent > 15 || d.exponent < -4) {
    out.push_back(static_cast<char16_t>(d.digits[0]));
    if (n > 1) out += sep + Widen(std::string_view(d.digits).substr(1));
    out += u"E" + IntText(d.exponent - 1);
  } else if (d.exponent <= 0) {
    out += std::u16string(u"0") + sep + std::u16string(-d.exponent, u'0') + Widen(d.digits);
  } else if (n <= d.exponent) {
    out += Widen(d.digits) + std::u16string(d.exponent - n, u'0');
  } else {
    out += Widen(std::string_view(d.digits).substr(0, d.exponent)) + sep +
           Widen(std::string_view(d.digits).substr(d.exponent));
  }
  return out;
}

std::optional<std::int32_t> ParseInt32(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < u'0' || c > u'9') return std::nullopt;
    magnitude = magnitude * 10 + (c - u'0');
    if (magnitude > std::int64_t{1} << 31) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::u16string IntText(std::int64_t value) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return Widen(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}
