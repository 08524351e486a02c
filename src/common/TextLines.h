#pragma once
// The program's ordered text line lists (settings, results, file name lists...) and their
// files. A list remembers the encoding it was read with so that writing it back keeps a
// UTF-8 or UTF-16 file in that encoding; everything else is written in the ANSI code page.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CodePage;
class FileSystem;

enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

class TextLines {
 public:
  TextLines() = default;
  TextLines(std::initializer_list<std::u16string> lines) : lines_(lines) {}

  std::size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  const std::u16string& operator[](std::size_t i) const { return lines_[i]; }
  const std::vector<std::u16string>& Lines() const { return lines_; }

  void Add(std::u16string line) { lines_.push_back(std::move(line)); }
  // Keeps the encoding: a list cleared and refilled is written back as it was read.
  void Clear() { lines_.clear(); }
  // Removes the first line equal to text; false when there is none.
  bool Remove(std::u16string_view text);
  // Index of the first line equal to text, or -1.
  int IndexOf(std::u16string_view text) const;

  TextEncoding Encoding() const { return encoding_; }

  // Replaces the lines and the encoding with those of a file's bytes. A byte-order mark picks
  // UTF-8 or UTF-16; without one the bytes are ANSI. Lines end at CR LF, a lone CR or a lone
  // LF; a break at the very end does not start another line. False, the list untouched, when
  // the code page refused the bytes.
  bool ReadBytes(std::string_view bytes, const CodePage& ansi);
  // The file's bytes: the encoding's mark (none for ANSI), then every line followed by CR LF;
  // nullopt when the code page refused a line.
  std::optional<std::string> ToBytes(const CodePage& ansi) const;

 private:
  std::vector<std::u16string> lines_;
  TextEncoding encoding_ = TextEncoding::Ansi;
};

// Replaces lines with the file's content; false (lines untouched) when it cannot be read or
// converted.
bool LoadTextLines(const FileSystem& fs, const std::u16string& path, const CodePage& ansi,
                   TextLines& lines);
// Replaces the file; false (the file untouched when the text could not be converted) when it
// could not be written completely.
bool SaveTextLines(FileSystem& fs, const std::u16string& path, const CodePage& ansi,
                   const TextLines& lines);
// The same, and the file is on the disk when it returns (FileSystem::WriteFileDurably).
bool SaveTextLinesDurably(FileSystem& fs, const std::u16string& path, const CodePage& ansi,
                          const TextLines& lines);
