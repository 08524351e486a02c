#include "support/Png.h"

#include <cstdlib>

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::vector<std::uint32_t> t(256);
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

class BitWriter {
 public:
  void Bits(std::uint32_t value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  void Code(std::uint32_t code, int length) {  // Huffman codes go most significant bit first
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  std::vector<std::uint8_t> Done() {
    if (used_) out_.push_back(current_);
    return std::move(out_);
  }

 private:
  void Bit(std::uint32_t bit) {
    current_ |= static_cast<std::uint8_t>(bit << used_);
    if (++used_ == 8) {
      out_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  std::vector<std::uint8_t> out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

void Symbol(BitWriter& w, int symbol) {  // the fixed literal/length code
  if (symbol < 144) w.Code(0x30 + symbol, 8);
  else if (symbol < 256) w.Code(0x190 + symbol - 144, 9);
  else if (symbol < 280) w.Code(symbol - 256, 7);
  else w.Code(0xC0 + symbol - 280, 8);
}

void Match(BitWriter& w, int length, int distance) {
  static const int lengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static const int distanceBase[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,
                                     33,   49,   65,   97,   129,  193,   257,   385,   513,   769,
                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  int code = 28;
  while (lengthBase[code] > length) --code;
  Symbol(w, 257 + code);
  w.Bits(static_cast<std::uint32_t>(length - lengthBase[code]), lengthExtra[code]);
  code = 29;
  while (distanceBase[code] > distance) --code;
  w.Code(static_cast<std::uint32_t>(code), 5);
  w.Bits(static_cast<std::uint32_t>(distance - distanceBase[code]), code < 4 ? 0 : code / 2 - 1);
}

// One fixed-Huffman block with greedy matches found through a hash of three bytes.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data) {
  constexpr std::size_t kWindow = 32768, kChain = 48, kNone = static_cast<std::size_t>(-1);
  constexpr int kHashBits = 15;
  std::vector<std::size_t> head(std::size_t{1} << kHashBits, kNone), previous(kWindow, kNone);
  const std::size_t n = data.size();
  auto hash = [&](std::size_t i) {
    return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & ((1u << kHashBits) - 1);
  };
  auto insert = [&](std::size_t i) {
    if (i + 2 >= n) return;
    const std::size_t h = hash(i);
    previous[i % kWindow] = head[h];
    head[h] = i;
  };

  BitWriter w;
  w.Bits(1, 1);  // last block
  w.Bits(1, 2);  // fixed Huffman codes
  std::size_t i = 0;
  while (i < n) {
    std::size_t best = 0, bestDistance = 0;
    if (i + 2 < n) {
      std::size_t candidate = head[hash(i)];
      for (std::size_t tries = 0; candidate != kNone && i - candidate <= kWindow - 1 && tries < kChain; ++tries) {
        std::size_t length = 0;
        while (i + length < n && length < 258 && data[candidate + length] == data[i + length]) ++length;
        if (length > best) {
          best = length;
          bestDistance = i - candidate;
          if (length == 258) break;
        }
        const std::size_t next = previous[candidate % kWindow];
        if (next == kNone || next >= candidate) break;
        candidate = next;
      }
    }
    if (best >= 3) {
      Match(w, static_cast<int>(best), static_cast<int>(bestDistance));
      for (std::size_t k = 0; k < best; ++k) insert(i + k);
      i += best;
    } else {
      Symbol(w, data[i]);
      insert(i++);
    }
  }
  Symbol(w, 256);
  return w.Done();
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc32(body.data(), body.size()));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb) {
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> filtered;
  filtered.reserve((stride + 1) * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = &rgb[y * stride];
    const std::uint8_t* above = y > 0 ? row - stride : nullptr;
    std::vector<std::uint8_t> sub(stride), up(stride);
    long subCost = 0, upCost = 0;
    for (std::size_t x = 0; x < stride; ++x) {
      sub[x] = static_cast<std::uint8_t>(row[x] - (x >= 3 ? row[x - 3] : 0));
      up[x] = static_cast<std::uint8_t>(row[x] - (above ? above[x] : 0));
      subCost += std::abs(static_cast<std::int8_t>(sub[x]));
      upCost += std::abs(static_cast<std::int8_t>(up[x]));
    }
    const bool useUp = upCost < subCost;
    filtered.push_back(useUp ? 2 : 1);
    const auto& chosen = useUp ? up : sub;
    filtered.insert(filtered.end(), chosen.begin(), chosen.end());
  }

  std::vector<std::uint8_t> zlib = {0x78, 0x01};
  const std::vector<std::uint8_t> deflated = Deflate(filtered);
  zlib.insert(zlib.end(), deflated.begin(), deflated.end());
  Put32(zlib, Adler32(filtered));

  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});
  return png;
}
