#include "app/outside/RunningSetup.h"

#include "app/outside/SupportTexts.h"
#include "common/NumberText.h"
#include "port/Host.h"
#include "port/Regional.h"

RunningSetup ReadRunningSetup(const Host& host, const Regional& regional, const std::u16string& libraryPath) {
  RunningSetup setup;
  std::u16string ignored;
  setup.version = host.AppVersion(&ignored).value_or(u"");
  setup.architecture = host.Architecture();
  setup.libraryVersion = host.FileVersion(libraryPath);
  setup.windowsVersion = host.WindowsVersion();
  setup.codePage = host.AnsiCodePage();
  setup.decimal = regional.DecimalSeparator();
  return setup;
}

std::u16string RunningSetupLine(const RunningSetup& s) {
  using namespace support_text;
  const auto orUnknown = [](const std::u16string& text) { return text.empty() ? std::u16string(kUnknown) : text; };
  return std::u16string(kSetupStart) + orUnknown(s.version) + u" " + orUnknown(s.architecture) + u", " +
         kDeviceLibraryFile + u" " + s.libraryVersion.value_or(kNoFileVersion) + u", Windows " +
         orUnknown(s.windowsVersion) + kSetupCodePage + IntText(s.codePage) +
         kSetupDecimal + s.decimal + u"'";
}
