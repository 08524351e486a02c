#include "e2e_support/PngDecoder.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace {

std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

DecodedPng Refuse(const std::string& why) {
  DecodedPng out;
  out.error = why;
  return out;
}

}  // namespace

DecodedPng DecodePng(const std::vector<std::uint8_t>& file) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return Refuse("no PNG signature");
  DecodedPng out;
  std::vector<std::uint8_t> compressed;
  bool header = false, end = false;
  for (std::size_t at = 8; at < file.size() && !end;) {
    if (file.size() - at < 12) return Refuse("chunk cut short");
    const std::uint32_t length = BigEndian(&file[at]);
    if (file.size() - at - 12 < length) return Refuse("chunk longer than the file");
    const std::uint8_t* type = &file[at + 4];
    const std::uint8_t* data = type + 4;
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0L, type, length + 4));
    if (crc != BigEndian(data + length)) return Refuse("chunk checksum wrong");
    const std::string name(reinterpret_cast<const char*>(type), 4);
    if (name == "IHDR") {
      if (length != 13) return Refuse("IHDR size");
      out.width = static_cast<int>(BigEndian(data));
      out.height = static_cast<int>(BigEndian(data + 4));
      if (data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return Refuse("not 8-bit RGB, deflate, no interlace");
      header = true;
    } else if (name == "IDAT") {
      compressed.insert(compressed.end(), data, data + length);
    } else if (name == "IEND") {
      end = true;
    } else if (!(type[0] & 0x20)) {
      return Refuse("unknown critical chunk " + name);
    }
    at += 12 + length;
  }
  if (!header || !end) return Refuse("IHDR or IEND missing");
  if (out.width <= 0 || out.height <= 0) return Refuse("empty picture");

  const std::size_t stride = static_cast<std::size_t>(out.width) * 3;
  std::vector<std::uint8_t> raw((stride + 1) * out.height + 1);  // one spare byte: more data is an error
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK)
    return Refuse("zlib stream broken");
  if (rawSize != raw.size() - 1) return Refuse("image data of the wrong size");

  out.rgb.assign(stride * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    std::uint8_t* row = &out.rgb[y * stride];
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      const int a = x >= 3 ? row[x - 3] : 0, b = up ? up[x] : 0, c = up && x >= 3 ? up[x - 3] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: return Refuse("unknown row filter " + std::to_string(filter));
      }
      row[x] = static_cast<std::uint8_t>(in[x] + predicted);
    }
  }
  return out;
}
