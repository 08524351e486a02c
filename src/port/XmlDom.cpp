#include "port/XmlDom.h"

#include <cstdint>

namespace xmldom {
namespace {

// The raw document as a sequence of code units of one width and byte order, enough to read the
// ASCII markup of the prolog.
class Units {
 public:
  explicit Units(std::string_view bytes) : bytes_(bytes) { DetectEncodingFamily(); }

  bool AtEnd(std::size_t i) const { return offset_ + (i + 1) * width_ > bytes_.size(); }

  std::uint32_t At(std::size_t i) const {
    std::uint32_t value = 0;
    for (std::size_t b = 0; b < width_; ++b) {
      const auto byte = static_cast<unsigned char>(bytes_[offset_ + i * width_ + b]);
      value |= std::uint32_t{byte} << (8 * (bigEndian_ ? width_ - 1 - b : b));
    }
    return value;
  }

  // ASCII `text` at unit i; `foldCase` compares letters without regard to case.
  bool Matches(std::size_t i, std::string_view text, bool foldCase = false) const {
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (AtEnd(i + k)) return false;
      std::uint32_t u = At(i + k);
      char c = text[k];
      if (foldCase && u >= 'a' && u <= 'z') u -= 'a' - 'A';
      if (foldCase && c >= 'a' && c <= 'z') c -= 'a' - 'A';
      if (u != static_cast<unsigned char>(c)) return false;
    }
    return true;
  }

 private:
  bool StartsWith(std::string_view prefix) const { return bytes_.substr(0, prefix.size()) == prefix; }

  void DetectEncodingFamily() {
    using namespace std::string_view_literals;
    struct Family {
      std::string_view start;
      std::size_t width;
      bool bigEndian;
      std::size_t bomBytes;
    };
    // Longest marks first: a UTF-32 mark begins like a UTF-16 one.
    static constexpr Family kFamilies[] = {
        {"\x00\x00\xFE\xFF"sv, 4, true, 4},  {"\xFF\xFE\x00\x00"sv, 4, false, 4},
        {"\x00\x00\x00\x3C"sv, 4, true, 0},  {"\x3C\x00\x00\x00"sv, 4, false, 0},
        {"\xEF\xBB\xBF"sv, 1, false, 3},     {"\xFE\xFF"sv, 2, true, 2},
        {"\xFF\xFE"sv, 2, false, 2},
        // UTF-16 without a mark: a "<" whose other byte is zero, whatever follows it.
        {"\x00\x3C"sv, 2, true, 0},          {"\x3C\x00"sv, 2, false, 0},
    };
    for (const Family& f : kFamilies) {
      if (StartsWith(f.start)) {
        width_ = f.width;
        bigEndian_ = f.bigEndian;
        offset_ = f.bomBytes;
        return;
      }
    }
  }

  std::string_view bytes_;
  std::size_t width_ = 1;
  bool bigEndian_ = false;
  std::size_t offset_ = 0;
};

bool IsXmlSpace(std::uint32_t c) { return c == 0x20 || c == 0x09 || c == 0x0D || c == 0x0A; }

bool IsNameStart(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) ||
         (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
  return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace

bool DeclaresDocumentType(std::string_view bytes) {
  const Units units(bytes);
  std::size_t i = 0;
  const auto skipPast = [&](std::string_view end) {
    while (!units.AtEnd(i) && !units.Matches(i, end)) ++i;
    if (units.AtEnd(i)) return false;
    i += end.size();
    return true;
  };
  for (;;) {
    while (!units.AtEnd(i) && IsXmlSpace(units.At(i))) ++i;
    if (units.Matches(i, "<?")) {
      if (!skipPast("?>")) return false;
    } else if (units.Matches(i, "<!--")) {
      i += 4;
      if (!skipPast("-->")) return false;
    } else {
      // Before the root element the only other "<!" markup is the document type declaration;
      // anything else there is malformed and refused with it.
      return units.Matches(i, "<!");
    }
  }
}

bool IsName(std::u16string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool first = i == 0;
    char32_t c = name[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
        name[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00);
      ++i;
    }
    if (!(first ? IsNameStart(c) : IsNameChar(c))) return false;
  }
  return true;
}

std::optional<std::vector<std::u16string_view>> SplitPath(std::u16string_view path) {
  if (path.empty() || path.front() != u'/') return std::nullopt;
  std::vector<std::u16string_view> names;
  std::size_t start = 1;
  for (;;) {
    const std::size_t slash = path.find(u'/', start);
    const std::u16string_view name = path.substr(start, slash == path.npos ? path.npos : slash - start);
    if (!IsName(name)) return std::nullopt;
    names.push_back(name);
    if (slash == path.npos) return names;
    start = slash + 1;
  }
}

std::u16string_view TrimXmlSpace(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsXmlSpace(text[begin])) ++begin;
  while (end > begin && IsXmlSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace xmldom
