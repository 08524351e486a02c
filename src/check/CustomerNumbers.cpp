#include "check/CustomerNumbers.h"

#include <algorithm>
#include <cstddef>

namespace {

bool IsDigit(unsigned unit) { return unit >= '0' && unit <= '9'; }

// The text as units of `width` bytes (1, or 2 for UTF-16 in either byte order).
struct Units {
  std::string& bytes;
  std::size_t first;  // after the byte-order mark
  std::size_t width;
  bool bigEndian;

  std::size_t Count() const { return (bytes.size() - first) / width; }
  unsigned At(std::size_t i) const {
    const std::size_t at = first + i * width;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
    if (width == 1) return byte(0);
    return bigEndian ? (byte(0) << 8) | byte(1) : byte(0) | (byte(1) << 8);
  }
  void Star(std::size_t i) {
    const std::size_t at = first + i * width;
    if (width == 1) {
      bytes[at] = '*';
    } else {
      bytes[at + (bigEndian ? 0 : 1)] = 0;
      bytes[at + (bigEndian ? 1 : 0)] = '*';
    }
  }
};

}  // namespace

std::string MaskCustomerNumbers(std::string_view in, int* masked, const std::vector<std::string>& keep) {
  std::string out(in);
  // Bytes of kept texts (single-byte texts only) are never starred.
  std::vector<bool> kept(out.size(), false);
  for (const std::string& text : keep) {
    if (text.empty()) continue;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) {
      std::fill(kept.begin() + static_cast<std::ptrdiff_t>(at),
                kept.begin() + static_cast<std::ptrdiff_t>(at + text.size()), true);
    }
  }
  const auto starts = [&](unsigned char a, unsigned char b) {
    return out.size() >= 2 && static_cast<unsigned char>(out[0]) == a && static_cast<unsigned char>(out[1]) == b;
  };
  const bool littleEndian16 = starts(0xFF, 0xFE), bigEndian16 = starts(0xFE, 0xFF);
  Units units{out, littleEndian16 || bigEndian16 ? 2u : 0u, littleEndian16 || bigEndian16 ? 2u : 1u, bigEndian16};
  int count = 0;
  const std::size_t n = units.Count();
  for (std::size_t i = 0; i < n;) {
    if (!IsDigit(units.At(i))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && IsDigit(units.At(end))) ++end;
    const std::size_t length = end - i;
    if ((length == 10 || length == 11) && !(units.width == 1 && kept[i])) {
      for (std::size_t k = i; k < end; ++k) units.Star(k);
      ++count;
    }
    i = end;
  }
  if (masked) *masked = count;
  return out;
}
