#include "PaperRoll.h"

#include <algorithm>

#include "JournalFormat.h"
#include "common/Cp1254.h"
#include "common/Utf.h"

namespace sim {
namespace {

// Characters, not bytes, decide the layout.
int Width(std::string_view utf8) {
  int count = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

void PaperRoll::Line(std::string_view utf8) { file_.WriteLine(utf8); }

void PaperRoll::Centered(std::string_view utf8) {
  const int pad = std::max(0, (kWidth - Width(utf8)) / 2);
  Line(std::string(pad, ' ') + std::string(utf8));
}

void PaperRoll::Pair(std::string_view leftUtf8, std::string_view rightUtf8) {
  const int gap = std::max(1, kWidth - Width(leftUtf8) - Width(rightUtf8));
  Line(std::string(leftUtf8) + std::string(gap, ' ') + std::string(rightUtf8));
}

void PaperRoll::Rule(char c) { Line(std::string(kWidth, c)); }

void PaperRoll::Blank(int lines) {
  for (int i = 0; i < lines; ++i) Line("");
}

std::string PaperRoll::FromDevice(std::string_view cp1254) {
  return Utf16ToUtf8(Cp1254ToUtf16(cp1254));
}

std::string PaperRoll::Money(std::int64_t kurus) {
  const bool negative = kurus < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(kurus) : static_cast<std::uint64_t>(kurus);
  const std::string lira = std::to_string(magnitude / 100);
  std::string grouped;
  for (std::size_t i = 0; i < lira.size(); ++i) {
    if (i > 0 && (lira.size() - i) % 3 == 0) grouped += '.';
    grouped += lira[i];
  }
  const unsigned cents = static_cast<unsigned>(magnitude % 100);
  return (negative ? "-" : "") + grouped + ',' + char('0' + cents / 10) + char('0' + cents % 10);
}

std::string PaperRoll::Quantity(double value) {
  std::string text = FormatReal(value);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

}  // namespace sim
