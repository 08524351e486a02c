#include "check/ZipWriter.h"

#include <zlib.h>

namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kUtf8Names = 1u << 11;
constexpr std::uint16_t kVersion = 20;  // 2.0: deflate

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Raw deflate (no zlib header), as ZIP wants it.
bool Deflate(std::string_view in, std::string& out) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out.resize(deflateBound(&stream, static_cast<uLong>(in.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

}  // namespace

// The fields the local header and the central directory share, from "version needed" to the
// extra field's length (none).
void ZipWriter::PutSharedFields(std::string& out, const Entry& e) {
  Put16(out, kVersion);
  Put16(out, kUtf8Names);
  Put16(out, e.method);
  Put16(out, e.dosTime);
  Put16(out, e.dosDate);
  Put32(out, e.crc);
  Put32(out, e.packedSize);
  Put32(out, e.size);
  Put16(out, static_cast<std::uint32_t>(e.name.size()));
  Put16(out, 0);
}

bool ZipWriter::Add(const std::string& utf8Name, std::string_view bytes, const LocalTime& t) {
  Entry entry;
  entry.name = utf8Name;
  entry.size = static_cast<std::uint32_t>(bytes.size());
  entry.crc = static_cast<std::uint32_t>(
      crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  std::string packed;
  if (!Deflate(bytes, packed)) return false;
  // Deflate can only lose on tiny or random data; those go in as they are.
  std::string_view data = packed;
  entry.method = kDeflated;
  if (packed.size() >= bytes.size()) {
    data = bytes;
    entry.method = kStored;
  }
  entry.packedSize = static_cast<std::uint32_t>(data.size());
  const int year = t.year < 1980 ? 1980 : t.year;
  entry.dosTime = static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
  entry.dosDate = static_cast<std::uint16_t>(((year - 1980) << 9) | (t.month << 5) | t.day);
  entry.offset = static_cast<std::uint32_t>(body_.size());

  Put32(body_, 0x04034b50);
  PutSharedFields(body_, entry);
  body_ += entry.name;
  body_.append(data);
  entries_.push_back(std::move(entry));
  return true;
}

std::string ZipWriter::Finish() {
  std::string out = std::move(body_);
  const auto directoryStart = static_cast<std::uint32_t>(out.size());
  for (const Entry& e : entries_) {
    Put32(out, 0x02014b50);
    Put16(out, kVersion);  // made by: MS-DOS attributes
    PutSharedFields(out, e);
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, e.offset);
    out += e.name;
  }
  const auto directorySize = static_cast<std::uint32_t>(out.size()) - directoryStart;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(entries_.size()));
  Put16(out, static_cast<std::uint32_t>(entries_.size()));
  Put32(out, directorySize);
  Put32(out, directoryStart);
  Put16(out, 0);
  entries_.clear();
  return out;
}
