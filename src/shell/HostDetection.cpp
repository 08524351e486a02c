#include "shell/HostDetection.h"

#include <array>

#include "common/TextRules.h"
#include "port/FileSystem.h"

namespace {

struct HostProgram {
  const char16_t* fileName;
  int logo;
};

constexpr std::array<HostProgram, 5> kHostPrograms = {{
    {u"Ormanta.Exe", 0},
    {u"Salvit.Exe", 0},
    {u"Kumrel.Exe", 0},
    {u"Dexano.Exe", 1},
    {u"Pirvel.Exe", 1},
}};

bool SameIgnoringCase(const std::u16string& text, size_t at, const std::u16string& part) {
  return SameTextIgnoringCase(std::u16string_view(text).substr(at, part.size()), part);
}

}  // namespace

std::u16string HostFolderOf(const std::u16string& currentDirectory) {
  std::u16string dir = currentDirectory;
  while (dir.size() > 3 && dir.back() == u'\\') dir.pop_back();
  const size_t cut = dir.find_last_of(u"\\:");
  const std::u16string last = cut == std::u16string::npos ? dir : dir.substr(cut + 1);
  if (last.empty()) return dir;

  std::u16string out;
  size_t i = 0;
  while (i < dir.size()) {
    if (i + last.size() <= dir.size() && SameIgnoringCase(dir, i, last)) {
      i += last.size();
    } else {
      out.push_back(dir[i++]);
    }
  }
  return out;
}

std::optional<int> DetectHostLogo(const FileSystem& files, const std::u16string& hostFolder) {
  for (const HostProgram& program : kHostPrograms) {
    if (files.FileExists(hostFolder + program.fileName)) return program.logo;
  }
  return std::nullopt;
}
