// nilo-check.exe: the program's own Windows ports (MSXML, the ANSI code page and the user's
// regional settings) and the stand-in register linked in; it never loads a register library.
#include <windows.h>

#include <string>
#include <vector>

#include "SimExports.h"
#include "SimGlobal.h"
#include "check/CheckTexts.h"
#include "check/NiloCheck.h"
#include "common/Utf.h"
#include "device/DeviceLibrary.h"
#include "win32/CngSha256.h"
#include "win32/ComApartment.h"
#include "win32/MsXmlDom.h"
#include "win32/Win32Clock.h"
#include "win32/Win32CodePage.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Host.h"
#include "win32/Win32Regional.h"

namespace {

class StandInRegister final : public CheckRegister {
 public:
  void Reset(const std::u16string& rollPath) override {
    sim::SimConfig config;
    config.rollPath = Utf16ToUtf8(rollPath);
    sim::Global().Reset(config);
  }
};

// A console gets the text as UTF-16; a pipe or a file gets UTF-8 bytes.
void Write(DWORD which, const std::string& utf8) {
  if (utf8.empty()) return;
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::u16string text = Utf8ToUtf16(utf8);
    WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  } else {
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  }
}

std::wstring WorkFolder() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD size = GetTempPathW(MAX_PATH + 1, temp);
  if (size == 0 || size > MAX_PATH) return {};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring folder = std::wstring(temp, size) + L"nilo-check-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(GetTickCount() + attempt);
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
  }
  return {};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));

  const std::wstring folder = WorkFolder();
  if (folder.empty()) {
    Write(STD_ERROR_HANDLE, Utf16ToUtf8(check_text::kWorkFolderFailed) + "\n");
    return 2;
  }
  int status = 2;
  {
    ComApartment com;
    Win32FileSystem files;
    Win32CodePage codePage;
    Win32Regional regional;
    Win32Clock clock;
    DeviceLibrary device(sim::ExportedApi());
    MsXmlDom xml;
    CngSha256 sha256;
    StandInRegister reg;
    Win32Host host;
    const CheckProgram program{Utf8ToUtf16(NILO_CHECK_VERSION), host.Architecture(), &host};
    const CheckOutput output = RunNiloCheck(args, CheckPorts{files, codePage, regional, clock, device, xml, sha256}, reg,
                                            std::u16string(folder.begin(), folder.end()),
                                            /*decimalChoosable=*/false, program);
    Write(STD_OUTPUT_HANDLE, output.out);
    Write(STD_ERROR_HANDLE, output.err);
    status = output.status;
  }
  RemoveDirectoryW(folder.c_str());
  return status;
}
