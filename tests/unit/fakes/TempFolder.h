#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Paths are handed out in the program's Windows form (backslashes), which the
// POSIX file system maps back.
#include <string>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder itself, without a trailing separator.
  const std::u16string& Path() const { return path_; }
  // Path() + "\" + name.
  std::u16string PathOf(const std::u16string& name) const { return path_ + u'\\' + name; }
  // The same folder as a POSIX path, for checks made around the file-system port.
  const std::string& NativePath() const { return native_; }

 private:
  std::string native_;
  std::u16string path_;
};
