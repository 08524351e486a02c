#include "app/sale/SaleRecord.h"

#include <zlib.h>

#include <algorithm>

#include "common/NumberText.h"
#include "common/TextRules.h"
#include "common/Utf.h"

namespace {

constexpr std::string_view kFormatLine = "nilo-inflight\t2\r\n";
constexpr std::string_view kChecksumKey = "crc32\t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib counts in uInt; a record is small, but the loop keeps any length right.
  while (!bytes.empty()) {
    const uInt piece = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece);
    bytes.remove_prefix(piece);
  }
  return static_cast<std::uint32_t>(crc);
}

std::string HexText(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return text;
}

// The body between the format line and the checksum line; nullopt when the checksum line is
// missing or does not match.
std::optional<std::string_view> CheckedBody(std::string_view bytes) {
  if (bytes.size() < 2 || !bytes.ends_with("\r\n")) return std::nullopt;
  const size_t lineStart = bytes.rfind('\n', bytes.size() - 3);
  if (lineStart == std::string_view::npos) return std::nullopt;
  const std::string_view covered = bytes.substr(0, lineStart + 1);
  const std::string_view last = bytes.substr(lineStart + 1);
  if (last != std::string(kChecksumKey) + HexText(Crc32(covered)) + "\r\n") return std::nullopt;
  return covered.substr(kFormatLine.size());
}

struct DoubtName {
  Doubt why;
  const char16_t* name;
};
constexpr DoubtName kDoubtNames[] = {
    {Doubt::DayClosed, u"z"},          {Doubt::Jumped, u"jump"},
    {Doubt::WentBack, u"back"},        {Doubt::RecordDamaged, u"damaged"},
    {Doubt::Silent, u"silent"},        {Doubt::Voided, u"voided"},
};

std::vector<std::u16string> Fields(const std::u16string& line) {
  std::vector<std::u16string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find(u'\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::u16string::npos) return fields;
    start = tab + 1;
  }
}

std::optional<RegisterNumbers> Numbers(const std::u16string& zno, const std::u16string& receiptno) {
  const auto z = ParseInt32(zno);
  const auto r = ParseInt32(receiptno);
  if (!z || !r) return std::nullopt;
  return RegisterNumbers{*z, *r};
}

std::optional<std::int64_t> ParseInt64(const std::u16string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  size_t i = text[0] == u'-' ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    const int digit = text[i] - u'0';
    if (value > (INT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return text[0] == u'-' ? -value : value;
}

std::string Line(std::initializer_list<std::u16string> fields) {
  std::u16string line;
  for (const auto& field : fields) line += (line.empty() ? u"" : u"\t") + field;
  return Utf16ToUtf8(line) + "\r\n";
}

std::string FileLines(const std::optional<TakenFile>& file) {
  if (!file) return {};
  std::string lines = Line({u"file", IntText(file->stamp.size), IntText(file->stamp.writeTime)});
  if (file->digest) lines += "sha256\t" + Sha256Hex(*file->digest) + "\r\n";
  return lines;
}

std::string UndecidedLine(const Undecided& u) {
  std::u16string why;
  for (const auto& d : kDoubtNames) {
    if (d.why == u.why) why = d.name;
  }
  if (!u.seen) return Line({u"undecided", why});
  return Line({u"undecided", why, IntText(u.seen->zno), IntText(u.seen->receiptno)});
}

std::optional<Undecided> ParseUndecided(const std::vector<std::u16string>& f) {
  if (f.size() != 2 && f.size() != 4) return std::nullopt;
  Undecided u;
  bool known = false;
  for (const auto& d : kDoubtNames) {
    if (f[1] == d.name) {
      u.why = d.why;
      known = true;
    }
  }
  if (!known) return std::nullopt;
  if (f.size() == 4) {
    u.seen = Numbers(f[2], f[3]);
    if (!u.seen) return std::nullopt;
  }
  return u;
}

}  // namespace

std::string SaleRecordBytes(const SaleRecord& record) {
  std::string bytes(kFormatLine);
  if (record.sale) {
    const SaleInFlight& sale = *record.sale;
    bytes += Line({u"sale", sale.name});
    bytes += FileLines(sale.file);
    if (const auto& n = sale.before) {
      bytes += Line({u"numbers", IntText(sale.handle), IntText(n->zno), IntText(n->receiptno)});
    }
    if (sale.voidSent) bytes += Line({u"voided"});
    if (sale.undecided) bytes += UndecidedLine(*sale.undecided);
  }
  for (const FileToAsk& ask : record.toAsk) {
    bytes += Line({u"ask", ask.name});
    bytes += FileLines(ask.file);
  }
  if (record.voidOwed) bytes += Line({u"void"});
  for (const PendingAnswer& answer : record.answers) {
    bytes += answer.printed ? Line({u"done", answer.name, IntText(answer.numbers.zno),
                                    IntText(answer.numbers.receiptno)})
                            : Line({u"fail", answer.name});
    bytes += FileLines(answer.file);
    if (answer.written) bytes += Line({u"written"});
  }
  bytes += std::string(kChecksumKey) + HexText(Crc32(bytes)) + "\r\n";
  return bytes;
}

bool IsPlainSaleFileName(std::u16string_view name) {
  if (name == u"." || name == u"..") return false;
  if (name.find_first_of(u"\\/:") != std::u16string_view::npos) return false;
  constexpr std::u16string_view kXml = u".xml";
  return name.size() >= kXml.size() && SameTextIgnoringCase(name.substr(name.size() - kXml.size()), kXml);
}

namespace {

// The lines of a record; known tells whether a key of another kind is a fault (a record of the
// old form was only ever written by us with these keys).
SaleRecord ParseLines(std::string_view bytes, bool unknownKeysAllowed) {
  SaleRecord record;
  const std::u16string text = Utf8ToUtf16(bytes);
  if (Utf16ToUtf8(text) != bytes) record.damaged = true;  // not UTF-8 as written
  std::optional<TakenFile>* lastFile = nullptr;  // where a "file" line belongs
  PendingAnswer* lastAnswer = nullptr;           // where a "written" line belongs
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::u16string> f = Fields(line);
    bool read = false;
    if (f[0] == u"sale") {
      if (f.size() == 2 && IsPlainSaleFileName(f[1]) && !record.sale) {
        record.sale = SaleInFlight{f[1]};
        lastFile = &record.sale->file;
        lastAnswer = nullptr;
        read = true;
      }
    } else if (f[0] == u"numbers") {
      const auto handle = f.size() == 4 ? ParseInt32(f[1]) : std::nullopt;
      const auto numbers = f.size() == 4 ? Numbers(f[2], f[3]) : std::nullopt;
      if (record.sale && handle && numbers) {
        record.sale->handle = *handle;
        record.sale->before = numbers;
        read = true;
      }
    } else if (f[0] == u"voided") {
      if (record.sale && f.size() == 1) {
        record.sale->voidSent = true;
        read = true;
      }
    } else if (f[0] == u"undecided") {
      if (record.sale) {
        record.sale->undecided = ParseUndecided(f);
        read = record.sale->undecided.has_value();
      }
    } else if (f[0] == u"ask") {
      if (f.size() == 2 && IsPlainSaleFileName(f[1])) {
        record.toAsk.push_back({f[1], {}});
        lastFile = &record.toAsk.back().file;
        lastAnswer = nullptr;
        read = true;
      }
    } else if (f[0] == u"void") {
      record.voidOwed = true;
      read = f.size() == 1;
    } else if (f[0] == u"done") {
      const auto numbers = f.size() == 4 ? Numbers(f[2], f[3]) : std::nullopt;
      if (numbers && IsPlainSaleFileName(f[1])) {
        record.answers.push_back({f[1], true, *numbers, {}});
        lastFile = &record.answers.back().file;
        lastAnswer = &record.answers.back();
        read = true;
      }
    } else if (f[0] == u"fail") {
      if (f.size() == 2 && IsPlainSaleFileName(f[1])) {
        record.answers.push_back({f[1], false, {}, {}});
        lastFile = &record.answers.back().file;
        lastAnswer = nullptr;
        read = true;
      }
    } else if (f[0] == u"file") {
      const auto size = f.size() == 3 ? ParseInt64(f[1]) : std::nullopt;
      const auto time = f.size() == 3 ? ParseInt64(f[2]) : std::nullopt;
      if (lastFile && !*lastFile && size && time) {
        *lastFile = TakenFile{FileStamp{*size, *time}, std::nullopt};
        read = true;
      }
    } else if (f[0] == u"sha256") {
      const auto digest = f.size() == 2 ? ParseSha256Hex(Utf16ToUtf8(f[1])) : std::nullopt;
      if (lastFile && *lastFile && !(*lastFile)->digest && digest) {
        (*lastFile)->digest = digest;
        read = true;
      }
    } else if (f[0] == u"written") {
      if (lastAnswer && f.size() == 1 && !lastAnswer->written) {
        lastAnswer->written = true;
        read = true;
      }
    } else {
      read = unknownKeysAllowed;  // a later version's line: not ours to judge
    }
    if (!read) record.damaged = true;
  }
  return record;
}

}  // namespace

SaleRecord ParseSaleRecord(std::string_view bytes) {
  // An editor may have added a byte-order mark; it says nothing about the content.
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  SaleRecord damaged;
  damaged.damaged = true;
  // The record is removed once empty, so an empty file is one a power cut emptied.
  if (bytes.empty() || bytes.find('\0') != std::string_view::npos) return damaged;
  SaleRecord record;
  if (bytes.starts_with(kFormatLine)) {
    const auto body = CheckedBody(bytes);
    if (!body) return damaged;
    record = ParseLines(*body, true);
  } else {
    // The old form: every line was written whole with its line end, and only with known keys,
    // so a last line without its end or an unknown key is a record cut short.
    if (!bytes.ends_with('\n')) return damaged;
    record = ParseLines(bytes, false);
  }
  return record.damaged ? damaged : record;
}
