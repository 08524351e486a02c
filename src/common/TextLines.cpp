#include "common/TextLines.h"

#include <algorithm>

#include "common/Utf.h"
#include "port/CodePage.h"
#include "port/FileSystem.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    out.push_back(static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0));
  }
  // A stray last byte is not a character; keep a trace of it rather than drop it silently.
  if (bytes.size() % 2 != 0) out.push_back(u'\uFFFD');
  return out;
}

void AppendUtf16(std::string& out, std::u16string_view text, bool bigEndian) {
  for (char16_t c : text) {
    const char hi = static_cast<char>(c >> 8);
    const char lo = static_cast<char>(c & 0xFF);
    out.push_back(bigEndian ? hi : lo);
    out.push_back(bigEndian ? lo : hi);
  }
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

bool TextLines::Remove(std::u16string_view text) {
  const auto it = std::find(lines_.begin(), lines_.end(), text);
  if (it == lines_.end()) return false;
  lines_.erase(it);
  return true;
}

int TextLines::IndexOf(std::u16string_view text) const {
  const auto it = std::find(lines_.begin(), lines_.end(), text);
  return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
}

bool TextLines::ReadBytes(std::string_view bytes, const CodePage& ansi) {
  std::u16string text;
  TextEncoding encoding = TextEncoding::Ansi;
  if (bytes.starts_with(kUtf8Bom)) {
    encoding = TextEncoding::Utf8;
    text = Utf8ToUtf16(bytes.substr(kUtf8Bom.size()));
  } else if (bytes.starts_with(kUtf16LeBom)) {
    encoding = TextEncoding::Utf16Le;
    text = DecodeUtf16(bytes.substr(kUtf16LeBom.size()), false);
  } else if (bytes.starts_with(kUtf16BeBom)) {
    encoding = TextEncoding::Utf16Be;
    text = DecodeUtf16(bytes.substr(kUtf16BeBom.size()), true);
  } else {
    auto converted = ansi.FromAnsi(bytes);
    if (!converted) return false;
    text = std::move(*converted);
  }
  encoding_ = encoding;
  lines_ = SplitLines(text);
  return true;
}

std::optional<std::string> TextLines::ToBytes(const CodePage& ansi) const {
  std::string out;
  switch (encoding_) {
    case TextEncoding::Ansi:
      for (const auto& line : lines_) {
        const auto bytes = ansi.ToAnsi(line);
        if (!bytes) return std::nullopt;
        out += *bytes + "\r\n";
      }
      break;
    case TextEncoding::Utf8:
      out = kUtf8Bom;
      for (const auto& line : lines_) out += Utf16ToUtf8(line) + "\r\n";
      break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
      const bool bigEndian = encoding_ == TextEncoding::Utf16Be;
      out = bigEndian ? kUtf16BeBom : kUtf16LeBom;
      for (const auto& line : lines_) {
        AppendUtf16(out, line, bigEndian);
        AppendUtf16(out, u"\r\n", bigEndian);
      }
      break;
    }
  }
  return out;
}

bool LoadTextLines(const FileSystem& fs, const std::u16string& path, const CodePage& ansi,
                   TextLines& lines) {
  const auto bytes = fs.ReadFile(path);
  return bytes && lines.ReadBytes(*bytes, ansi);
}

bool SaveTextLines(FileSystem& fs, const std::u16string& path, const CodePage& ansi,
                   const TextLines& lines) {
  const auto bytes = lines.ToBytes(ansi);
  return bytes && fs.WriteFile(path, *bytes);
}

bool SaveTextLinesDurably(FileSystem& fs, const std::u16string& path, const CodePage& ansi,
                          const TextLines& lines) {
  const auto bytes = lines.ToBytes(ansi);
  return bytes && fs.WriteFileDurably(path, *bytes);
}
