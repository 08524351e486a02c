#pragma once
// The few file and environment services the register needs, with UTF-8 paths on every
// platform (wide calls on Windows, so Turkish folder names work).
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A text file opened for appending; every line is flushed at once so another process
// can follow it while this one runs. A default or failed one writes nothing.
class LineFile {
 public:
  LineFile() = default;
  explicit LineFile(const std::string& utf8Path);

  bool IsOpen() const { return file_ != nullptr; }
  void WriteLine(std::string_view line);  // adds LF
  // Bytes in the file so far (0 when none is open).
  long long Size() const;

 private:
  FileHandle file_;
};

std::optional<std::string> ReadWholeFile(const std::string& utf8Path);

// Replaces the file's content by way of `path.new`: written and flushed first, then put in
// place. A crash leaves either the old file or a complete `path.new` beside it (the reader
// decides which is whole).
bool ReplaceWholeFile(const std::string& utf8Path, std::string_view bytes);
// Cuts the file back to its first `size` bytes; nothing happens when it is not longer.
void CutFile(const std::string& utf8Path, long long size);
bool FileExistsAt(const std::string& utf8Path);

// The variable's value as UTF-8; none when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

}  // namespace sim
