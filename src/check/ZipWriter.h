#pragma once
// A ZIP archive made in memory: each entry deflated by zlib, then the local headers, the central
// directory and its end record. Names are UTF-8 (flag bit 11) with "/" between folders. No ZIP64:
// a support bundle is a few megabytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "port/Clock.h"

class ZipWriter {
 public:
  // False when zlib refused (out of memory); the archive is then unusable.
  bool Add(const std::string& utf8Name, std::string_view bytes, const LocalTime& modified);
  // The whole archive; call once all entries are added.
  std::string Finish();

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
    std::uint16_t method = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t offset = 0;
  };
  std::string body_;
  static void PutSharedFields(std::string& out, const Entry& e);

  std::vector<Entry> entries_;
};
