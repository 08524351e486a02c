#include "app/SaleRecord.h"

#include "common/NumberText.h"
#include "common/Utf.h"

namespace {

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

std::string Line(std::initializer_list<std::u16string> fields) {
  std::u16string line;
  for (const auto& field : fields) line += (line.empty() ? u"" : u"\t") + field;
  return Utf16ToUtf8(line) + "\r\n";
}

}  // namespace

std::string SaleRecordBytes(const SaleRecord& record) {
  std::string bytes;
  if (record.sale) {
    bytes += Line({u"sale", record.sale->name});
    if (const auto& n = record.sale->before) {
      bytes += Line({u"numbers", IntText(record.sale->handle), IntText(n->zno), IntText(n->receiptno)});
    }
  }
  for (const PendingAnswer& answer : record.answers) {
    bytes += answer.printed ? Line({u"done", answer.name, IntText(answer.numbers.zno),
                                    IntText(answer.numbers.receiptno)})
                            : Line({u"fail", answer.name});
  }
  return bytes;
}

SaleRecord ParseSaleRecord(std::string_view bytes) {
  SaleRecord record;
  const std::u16string text = Utf8ToUtf16(bytes);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    const std::vector<std::u16string> f = Fields(line);
    if (f[0] == u"sale" && f.size() == 2 && !f[1].empty()) {
      record.sale = SaleInFlight{f[1]};
    } else if (f[0] == u"numbers" && f.size() == 4 && record.sale) {
      const auto handle = ParseInt32(f[1]);
      const auto numbers = Numbers(f[2], f[3]);
      if (handle && numbers) {
        record.sale->handle = *handle;
        record.sale->before = numbers;
      }
    } else if (f[0] == u"done" && f.size() == 4 && !f[1].empty()) {
      if (const auto numbers = Numbers(f[2], f[3])) record.answers.push_back({f[1], true, *numbers});
    } else if (f[0] == u"fail" && f.size() == 2 && !f[1].empty()) {
      record.answers.push_back({f[1], false, {}});
    }
  }
  return record;
}
