#pragma once
// A till whose Nilo.exe pairs with the stand-in register and is then driven the way the
// operator and the point-of-sale application drive it: settings written before the start,
// clicks on the window's buttons, answers in message boxes, sale files dropped into the
// DataFolder, and the register's journal read back.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "shell/ShellTexts.h"
#include "support/Files.h"
#include "support/NiloProcess.h"
#include "support/StartNilo.h"
#include "support/Till.h"
#include "support/Timing.h"
#include "win32/ControlIds.h"
#include "win32/WinText.h"
#include "win32/WindowMessages.h"

namespace paired {

// The device id the stand-in is paired with (any id pairs; this one also arms the hidden cancel).
inline constexpr char kDeviceId[] = "KR5807491359";
// Pages of the tab row, as the mouse clicks them (fixed 78-pixel tabs).
inline constexpr int kSectionPage = 2;
inline constexpr int kReportPage = 3;

// Windows-1254 bytes, the code page the program writes its files in under the Turkish locale.
inline std::string Cp1254(const std::wstring& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(1254, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(1254, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Bytes of one of the shipped example sale files.
inline std::string Example(const char* name) {
  return ReadBytes(std::wstring(L"" NILO_EXAMPLES_DIR L"/") + std::wstring(name, name + std::strlen(name))).value_or("");
}

// Log lines as the window shows them (joined by CR LF, none after the last).
inline std::vector<std::wstring> LogLines(const NiloProcess& nilo) {
  std::vector<std::wstring> lines;
  std::wstring text = nilo.ControlText(IDC_OPLOG);
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

inline std::wstring LastNonEmptyLogLine(const NiloProcess& nilo) {
  std::vector<std::wstring> lines = LogLines(nilo);
  auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::wstring& line) { return !line.empty(); });
  return last == lines.rend() ? std::wstring() : *last;
}

inline std::size_t CountLogLines(const NiloProcess& nilo, const std::wstring& line) {
  std::vector<std::wstring> lines = LogLines(nilo);
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Journal lines of the calls named in `names`, in order; the name is what comes before "(".
inline std::vector<std::string> Calls(const std::vector<std::string>& journal, const std::vector<std::string>& names) {
  std::vector<std::string> calls;
  for (const std::string& line : journal) {
    std::string name = line.substr(0, line.find('('));
    if (std::find(names.begin(), names.end(), name) != names.end()) calls.push_back(line);
  }
  return calls;
}

inline std::size_t CountCalls(const std::vector<std::string>& journal, const std::string& name) {
  return Calls(journal, {name}).size();
}

inline void PressDialogButton(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The texts inside a message box, joined by newlines (message and buttons).
inline std::string DialogText(HWND dialog) {
  std::string text;
  for (const std::wstring& child : ChildTexts(dialog)) text += Narrow(child) + "\n";
  return text;
}

// The answer to a printed sale; its last line is "Yazdırma işlemi başarılı..." in Windows-1254.
inline std::string DoneFile(int zno, int receiptno) {
  return "ZNo=" + std::to_string(zno) + "\r\nFNo=" + std::to_string(receiptno) +
         "\r\nYazd\xFDrma i\xFElemi ba\xFE" "ar\xFDl\xFD...\r\n";
}

// Lines typed on the stand-in register's keypad (its `keypad` setting names till.KeypadPath()),
// each ending in LF; the register does them before its next call.
inline bool TypeOnKeypad(const Till& till, const std::string& lines) {
  return WriteBytes(till.KeypadPath(), ReadBytes(till.KeypadPath()).value_or("") + lines);
}

// The question about a sale the register's numbers cannot decide: a standard dialog owned by
// the main window; nullptr when none came up in time.
inline HWND WaitForQuestion(const NiloProcess& nilo, DWORD timeoutMs) {
  HWND found = nullptr;
  PollUntil(timeoutMs, [&] {
    for (HWND w : TopLevelWindows(nilo.ProcessId(), L"#32770")) {
      if (GetWindow(w, GW_OWNER) == nilo.Window() && IsWindowVisible(w)) found = w;
    }
    return found != nullptr;
  });
  return found;
}

// Text of a control in another process's dialog.
inline void SetDialogField(HWND dialog, int id, const wchar_t* text) {
  SendMessageTimeoutW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      kSendTimeoutMs, nullptr);
}

// NiloOKC.ini before the start: port 3, the device id, balloons on, 120 s, the layout
// ("1" detailed, "0" basic) and the footer note.
inline bool WriteSettingsFile(const Till& till, bool detailed, const std::wstring& footer) {
  CreateDirectoryW(till.DataFolder().c_str(), nullptr);
  const std::string text = std::string("3\r\n") + kDeviceId + "\r\n1\r\n120\r\n" + (detailed ? "1" : "0") + "\r\n" +
                           Cp1254(footer) + "\r\n";
  return WriteBytes(till.DataFolder() + L"\\NiloOKC.ini", text);
}

// Writes a sale file into the DataFolder under a name the poll ignores, then renames it, so the
// program never sees it half written. Several drops in a row land within one poll interval.
inline bool DropSale(const Till& till, const std::wstring& name, const std::string& bytes) {
  const std::wstring target = till.DataFolder() + L"\\" + name;
  const std::wstring staging = target + L".part";
  return WriteBytes(staging, bytes) && MoveFileW(staging.c_str(), target.c_str());
}

// A click on the main window's button `id`.
inline void ClickButton(const NiloProcess& nilo, int id) {
  HWND button = GetDlgItem(nilo.Window(), id);
  PostMessageW(nilo.Window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A mouse click on the tab of `page` (fixed 78-pixel tabs); true once that page is shown.
inline bool ShowPage(const NiloProcess& nilo, int page, DWORD timeoutMs) {
  HWND tabs = GetDlgItem(nilo.Window(), IDC_PAGECONTROL1);
  PostMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(page * 78 + 39, 20));
  PostMessageW(tabs, WM_LBUTTONUP, 0, MAKELPARAM(page * 78 + 39, 20));
  return PollUntil(timeoutMs, [&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == page; });
}

// Shows that the program handled every message sent or posted to it so far and still runs its
// loop: a shown window is closed to the tray by a posted close, then the tray icon's double
// click is posted and the window comes back. Both go behind what was posted before them; an
// exit among those would have destroyed the window.
inline bool HandledItsQueueAndRuns(const NiloProcess& nilo, DWORD timeoutMs) {
  HWND window = nilo.Window();
  ULONGLONG posted = 0;
  // A close is ignored while an operation runs: posted again until the window hides.
  const bool hidden = PollUntil(timeoutMs, [&] {
    if (!IsWindow(window) || !IsWindowVisible(window)) return true;
    if (GetTickCount64() - posted >= kExitRetryMs) {
      PostMessageW(window, WM_CLOSE, 0, 0);
      posted = GetTickCount64();
    }
    return false;
  });
  if (!hidden || !IsWindow(window)) return false;
  PostMessageW(window, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
  return PollUntil(timeoutMs, [&] { return IsWindowVisible(window) && !IsIconic(window); }) &&
         !nilo.WaitForExit(0).has_value();
}

// The pairing run has ended: its status line ("[+]" or "[-]") closes the log.
inline void WaitForPairingStatus(const NiloProcess& nilo, DWORD timeoutMs) {
  ASSERT_TRUE(PollUntil(timeoutMs, [&] { return LastNonEmptyLogLine(nilo).rfind(L"[", 0) == 0; }))
      << "no status line; the log ends with: " << Narrow(LastNonEmptyLogLine(nilo));
}

// Starts the program and waits until it is paired (init.done written) and its first activation
// has ended (it minimises the window as its last step), so that clicks find no operation running.
// `startMs` bounds the start and the pairing, `stepMs` the minimising.
inline void StartPairedTill(NiloProcess& nilo, const Till& till, DWORD startMs, DWORD stepMs) {
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo, startMs));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingStatus(nilo, startMs));
  ASSERT_TRUE(FileExists(till.DataFolder() + L"\\init.done"))
      << "pairing failed: " << Narrow(LastNonEmptyLogLine(nilo));
  ASSERT_TRUE(PollUntil(stepMs, [&] { return IsIconic(nilo.Window()) != FALSE; })) << "not minimised";
}

class PairedTillTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(till.Ready()) << Narrow(till.Error()); }

  std::wstring DataPath(const std::wstring& name) const { return till.DataFolder() + L"\\" + name; }

  void WriteSettings(bool detailed, const std::wstring& footer = {}) {
    ASSERT_TRUE(WriteSettingsFile(till, detailed, footer));
  }

  void Start(NiloProcess& nilo) { StartAndWait(nilo); }

  void WaitForPairingEnd(const NiloProcess& nilo, DWORD timeoutMs = kStartTimeoutMs) {
    WaitForPairingStatus(nilo, timeoutMs);
  }

  void StartPaired(NiloProcess& nilo) { StartPairedTill(nilo, till, kStartTimeoutMs, kSendTimeoutMs); }

  // Picked and its numbers written down: the receipt is open on the register.
  bool WaitForNumbers(const std::string& name) const {
    return PollUntil(kStartTimeoutMs, [&] {
      const auto record = ReadBytes(DataPath(L"NiloOKC.inflight"));
      return record && record->find("sale\t" + name) != std::string::npos &&
             record->find("numbers\t") != std::string::npos;
    });
  }

  // Paired, with s1.xml (the plain example) open on the register and written down.
  void StartWithASaleOnTheRegister(NiloProcess& nilo) {
    ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
    ASSERT_TRUE(Drop(L"s1.xml", Example("01-plain-sale.xml")));
    ASSERT_TRUE(WaitForNumbers("s1.xml"));
  }

  void Click(const NiloProcess& nilo, int id) const { ClickButton(nilo, id); }

  void SelectPage(const NiloProcess& nilo, int page) const {
    EXPECT_TRUE(ShowPage(nilo, page, kSendTimeoutMs)) << "page " << page << " not shown";
  }

  bool Drop(const std::wstring& name, const std::string& bytes) const { return DropSale(till, name, bytes); }

  bool WaitForResult(const std::wstring& name) const { return WaitForFile(DataPath(name), kStartTimeoutMs); }

  std::optional<DWORD> ExitByRequest(const NiloProcess& nilo) const { return nilo.ExitByRequest(); }

  Till till;
};

}  // namespace paired
