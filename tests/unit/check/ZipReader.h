#pragma once
// Reads a ZIP back for a test: the central directory, each local header, inflate, CRC-32. Any
// inconsistency fails the test. Shared by the native and the Wine tests of the support bundle.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zip_reader {

inline std::uint32_t Get16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
inline std::uint32_t Get32(const std::string& b, std::size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

// Entries in central-directory order; fails the test on any inconsistency.
inline std::vector<std::pair<std::string, std::string>> ReadZip(const std::string& zip) {
  std::vector<std::pair<std::string, std::string>> entries;
  const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  EXPECT_NE(end, std::string::npos) << "no end record";
  if (end == std::string::npos) return entries;
  const std::uint32_t count = Get16(zip, end + 10);
  std::size_t at = Get32(zip, end + 16);
  for (std::uint32_t i = 0; i < count; ++i) {
    EXPECT_EQ(Get32(zip, at), 0x02014b50u);
    const std::uint32_t method = Get16(zip, at + 10), crc = Get32(zip, at + 16);
    const std::uint32_t packed = Get32(zip, at + 20), size = Get32(zip, at + 24);
    const std::uint32_t nameLength = Get16(zip, at + 28), local = Get32(zip, at + 42);
    std::string name = zip.substr(at + 46, nameLength);
    at += 46 + nameLength + Get16(zip, at + 30) + Get16(zip, at + 32);
    EXPECT_EQ(Get32(zip, local), 0x04034b50u) << name;
    EXPECT_EQ(zip.substr(local + 30, Get16(zip, local + 26)), name);
    const std::string data = zip.substr(local + 30 + Get16(zip, local + 26) + Get16(zip, local + 28), packed);
    std::string bytes(size, '\0');
    if (method == 8) {
      z_stream stream{};
      inflateInit2(&stream, -15);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
      stream.avail_in = static_cast<uInt>(data.size());
      stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
      stream.avail_out = static_cast<uInt>(bytes.size());
      EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << name;
      inflateEnd(&stream);
    } else {
      EXPECT_EQ(method, 0u) << name;
      bytes = data;
    }
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())), crc) << name;
    entries.emplace_back(std::move(name), std::move(bytes));
  }
  return entries;
}

}  // namespace zip_reader
