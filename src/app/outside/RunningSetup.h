#pragma once
// What is running on this till, in one line for the kept log and the support bundle: the
// program's version and architecture, the register library beside it, Windows, the ANSI code
// page and the decimal separator. Most till faults a support call meets are one of these.
#include <optional>
#include <string>

class Host;
class Regional;

// The register vendor's library, loaded from the program's own folder.
inline constexpr char16_t kDeviceLibraryFile[] = u"libArExternalEasy.dll";

struct RunningSetup {
  std::u16string version;       // empty when unreadable
  std::u16string architecture;
  std::optional<std::u16string> libraryVersion;  // nullopt: no version (missing file, no resource)
  std::u16string windowsVersion;
  unsigned codePage = 0;
  char16_t decimal = u',';
};

// libraryPath: kDeviceLibraryFile in the folder of Nilo.exe.
RunningSetup ReadRunningSetup(const Host& host, const Regional& regional, const std::u16string& libraryPath);
// "Başlangıç: Nilo ÖKC Sync 1.0.0.1 x64, libArExternalEasy.dll 2.3.0.1, Windows 10.0.19045, ..."
std::u16string RunningSetupLine(const RunningSetup& setup);
