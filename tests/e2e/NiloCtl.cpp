// nilo_ctl.exe: drives a running Nilo.exe from scripts (the demo).
//   nilo_ctl start EXE COMPUTERNAME USERNAME
//                           start EXE in its own folder with these two variables set (Wine
//                           would put its own in for a program started from Linux)
//   nilo_ctl wait SECONDS   wait for the main window and for the start-up pairing to end (its
//                           status line, "[+]" or "[-]", closes the log), then print what it shows
//   nilo_ctl show           print the caption, the version label and the log
//   nilo_ctl exit           send the exit request, repeated while a device operation keeps
//                           the program busy, until the window is gone
// Output is UTF-8. Exit code 0 on success, 1 when the window is not there in time.
#include <windows.h>

#include <cwchar>
#include <string>

#include "shell/ShellTexts.h"
#include "support/Files.h"
#include "support/NiloProcess.h"
#include "support/ProcessStart.h"
#include "support/Timing.h"
#include "win32/WinText.h"
#include "win32/WindowMessages.h"
#include "win32/resource.h"

namespace {

const std::wstring kNormal = ToWide(shell_text::kCaptionNormal);

void Print(const std::string& utf8) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

HWND FindNilo() { return FindWindowW(kMainWindowClass, kNormal.c_str()); }

// The pairing's status line ("[+]" or "[-]") is the log's last line with text.
bool PairingEnded(HWND window) {
  const std::wstring log = WindowText(GetDlgItem(window, IDC_OPLOG));
  const std::size_t end = log.find_last_not_of(L"\r\n");
  if (end == std::wstring::npos) return false;
  const std::size_t start = log.rfind(L'\n', end);
  return log.compare(start == std::wstring::npos ? 0 : start + 1, 1, L"[") == 0;
}

int Show(HWND window) {
  Print("caption: " + Narrow(WindowText(window)) + "\n");
  Print("version: " + Narrow(WindowText(GetDlgItem(window, IDC_VERLBL))) + "\n");
  std::string log = Narrow(WindowText(GetDlgItem(window, IDC_OPLOG)));
  Print("log:\n" + (log.empty() ? std::string("(empty)\n") : log));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"start" && argc == 5) {
    std::wstring exe = argv[2];
    std::wstring folder = exe.substr(0, exe.find_last_of(L'\\') + 1);
    std::wstring environment = EnvironmentBlock({{L"COMPUTERNAME", argv[3]}, {L"USERNAME", argv[4]}});
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const DWORD failure = StartProcess(exe.c_str(), L"\"" + exe + L"\"", FALSE, CREATE_UNICODE_ENVIRONMENT,
                                       environment.data(), folder.c_str(), si, &pi);
    if (failure != 0) {
      Print("cannot start " + Narrow(exe) + ": Windows error " + std::to_string(failure) + "\n");
      return 1;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Print("started " + Narrow(exe) + "\n");
    return 0;
  }
  if (command == L"wait") {
    DWORD seconds = argc > 2 ? std::wcstoul(argv[2], nullptr, 10) : 30;
    const ULONGLONG deadline = GetTickCount64() + seconds * 1000ull;
    HWND window = nullptr;
    PollUntil(seconds * 1000, [&] { return (window = FindNilo()) != nullptr; });
    if (!window) {
      Print("no window with the caption in " + std::to_string(seconds) + " s\n");
      return 1;
    }
    // The start-up pairing writes to the log; show it once the pairing has ended, or as it
    // is when the time is up.
    const ULONGLONG now = GetTickCount64();
    PollUntil(deadline > now ? static_cast<DWORD>(deadline - now) : 0, [&] { return PairingEnded(window); });
    return Show(window);
  }
  if (command == L"show") {
    HWND window = FindNilo();
    if (!window) return Print("Nilo.exe is not running\n"), 1;
    return Show(window);
  }
  if (command == L"exit") {
    HWND window = FindNilo();
    if (!window) return Print("Nilo.exe is not running\n"), 1;
    bool gone = PollUntil(kExitTimeoutMs, [&] {
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(window, kExitRequestMessage, kExitRequestWParam, kExitRequestLParam, SMTO_NORMAL,
                          kSendTimeoutMs, &ignored);
      return PollUntil(kExitRetryMs, [&] { return !IsWindow(window); });
    });
    Print(gone ? "exit request handled, window gone\n" : "window still there after the exit request\n");
    return gone ? 0 : 1;
  }
  Print("usage: nilo_ctl start EXE COMPUTERNAME USERNAME | wait SECONDS | show | exit\n");
  return 2;
}
