#include "fakes/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "common/Utf.h"

TempFolder::TempFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "nilo-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  native_ = pattern;
  std::string windows = native_;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  path_ = Utf8ToUtf16(windows);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(native_, ignored);
}
