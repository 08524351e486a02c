#include "shell/StartupRules.h"

#include "common/TextRules.h"
#include "shell/ShellTexts.h"

namespace {

std::u16string Digits(int value, size_t width) {
  std::u16string text;
  unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v != 0);
  while (text.size() < width) text.insert(text.begin(), u'0');
  return text.substr(text.size() - width);  // keep the rightmost digits
}

}  // namespace

std::u16string FolderOf(const std::u16string& path) {
  const size_t cut = path.find_last_of(u"\\:");
  return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut + 1);
}

std::u16string FileNameOf(const std::u16string& path) {
  return path.substr(FolderOf(path).size());
}

std::u16string RestartTargetFor(const std::u16string& exePath) {
  // Only ASCII letters are upper-cased for this test.
  std::u16string name = FileNameOf(exePath);
  for (char16_t& c : name) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  const bool velto = name == u"VELTO-NILO.EXE";
  return FolderOf(exePath) + (velto ? u"Velto-Nilo.Exe" : u"Nilo.Exe");
}

std::u16string DataFolderFor(const std::u16string& exePath, const std::u16string& computerName,
                             const std::u16string& userName) {
  return FolderOf(exePath) + computerName + u"." + userName;
}

bool LeadsOutOfItsFolder(const std::u16string& name) {
  return name.find_first_of(u"\\/:") != std::u16string::npos || name.find(u"..") != std::u16string::npos;
}

std::u16string LogFileName(const LocalTime& t) {
  return Digits(t.year, 4) + Digits(t.month, 2) + Digits(t.day, 2) + u"-" + Digits(t.hour, 2) +
         Digits(t.minute, 2) + Digits(t.second, 2) + Digits(t.millisecond, 3) + u".log";
}

std::optional<std::u16string> OpenFolderWarning(const std::vector<std::u16string>& writers,
                                                const std::u16string& folder) {
  if (writers.empty()) return std::nullopt;
  // The names the Security tab of a Turkish Windows shows, with the system's own beside them.
  const struct {
    std::u16string_view system, shown;
  } kNames[] = {{u"Everyone", u"Herkes"},
                {u"Users", u"Kullanıcılar"},
                {u"Authenticated Users", u"Kimliği Doğrulanmış Kullanıcılar"}};
  std::u16string groups;
  for (const std::u16string& writer : writers) {
    std::u16string shown = writer;
    for (const auto& name : kNames) {
      if (writer == name.system) shown = std::u16string(name.shown) + u" (" + writer + u")";
    }
    groups += (groups.empty() ? u"" : u", ") + shown;
  }
  return shell_text::kFolderOpenToOthers + groups + shell_text::kFolderOpenToOthersEnd + folder;
}

std::optional<std::u16string> VolumeWarning(const VolumeKind& volume, const std::u16string& folder) {
  if (volume.network) return shell_text::kVolumeNetwork + folder;
  if (volume.fileSystem.empty() || SameTextIgnoringCase(volume.fileSystem, u"NTFS") ||
      SameTextIgnoringCase(volume.fileSystem, u"ReFS")) {
    return std::nullopt;
  }
  return shell_text::kVolumeNotNtfs + volume.fileSystem + shell_text::kVolumeNotNtfsEnd + folder;
}
