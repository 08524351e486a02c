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

 private:
  FileHandle file_;
};

std::optional<std::string> ReadWholeFile(const std::string& utf8Path);

// The variable's value as UTF-8; none when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

}  // namespace sim
