// The main window driven through its controls: saving on exit, the missing host program,
// the restart hand-off, the log save and the page lock before pairing.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cwctype>

#include "PairedTill.h"
#include "shell/ShellTexts.h"
#include "support/Files.h"
#include "support/FirstActivation.h"
#include "support/NiloProcess.h"
#include "support/StartNilo.h"
#include "support/Till.h"
#include "support/Timing.h"
#include "win32/ControlIds.h"
#include "win32/WinText.h"
#include "win32/Win32Texts.h"

namespace {

const std::wstring& kNormal = NormalCaption();
// The stand-in refuses to open the port, so every pairing fails quickly.
const std::string kPairingFails = "result AR_config_add_serial_interface = -5\r\n";

std::string Ansi(const std::wstring& text) {
  int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(till.Ready()) << Narrow(till.Error()); }

  // The start-up pairing has written its result and the first activation has ended.
  void WaitForPairingEnd(const NiloProcess& nilo, const wchar_t* resultFile) {
    ASSERT_TRUE(WaitForFile(till.DataFolder() + L"\\" + resultFile, kStartTimeoutMs)) << "no pairing result";
    ASSERT_NO_FATAL_FAILURE(WaitForFirstActivationEnd(nilo, std::wstring(resultFile) == L"init.done"));
  }

  HWND Control(const NiloProcess& nilo, int id) const { return GetDlgItem(nilo.Window(), id); }

  void Click(const NiloProcess& nilo, int id) const {
    PostMessageW(nilo.Window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(nilo, id)));
  }

  std::optional<DWORD> ExitByRequest(const NiloProcess& nilo) const { return nilo.ExitByRequest(); }

  Till till;
};

TEST_F(WindowTest, ExitRequestSavesTheSettingsInTheAnsiCodePage) {
  ASSERT_TRUE(till.WriteSimConfig(kPairingFails));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo, L"init.fail"));

  const std::wstring note = L"Şükür ığİ çÖ";
  ASSERT_TRUE(SetWindowTextW(Control(nilo, IDC_FISNOTU_1), note.c_str()));
  ASSERT_TRUE(SetWindowTextW(Control(nilo, IDC_DEVICEIDEDIT), L"AB12"));
  ASSERT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));

  std::optional<std::string> ini = ReadBytes(till.DataFolder() + L"\\NiloOKC.ini");
  ASSERT_TRUE(ini.has_value());
  const std::string footer = "\xDE\xFCk\xFCr \xFD\xF0\xDD \xE7\xD6";  // Windows-1254
  EXPECT_EQ(Ansi(note), footer) << "the test program does not run with code page 1254";
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = ini->find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(ini->substr(start, end - start));
  EXPECT_EQ(start, ini->size()) << "text after the last CR LF";
  ASSERT_EQ(lines.size(), 6u) << *ini;
  EXPECT_EQ(lines[1], "AB12");
  EXPECT_EQ(lines[5], footer);
}

TEST_F(WindowTest, WithoutHostProgramTheStartEndsWithItsMessageAndNoDataFolder) {
  ASSERT_TRUE(DeleteFileW((till.HostFolder() + L"Ormanta.Exe").c_str()));
  NiloProcess nilo(till);
  std::wstring error;
  ASSERT_TRUE(nilo.Start(&error)) << Narrow(error);

  HWND box = nilo.WaitForDialog(win32_text::kApplicationTitle, kStartTimeoutMs);
  ASSERT_TRUE(box) << "no message box";
  bool said = false;
  for (const std::wstring& text : ChildTexts(box)) said = said || text == L"Yüklü Velto Uygulaması Bulunamadı";
  EXPECT_TRUE(said);
  EXPECT_FALSE(FindWindowW(nullptr, kNormal.c_str()) && IsWindowVisible(FindWindowW(nullptr, kNormal.c_str())))
      << "the main window was shown";

  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(nilo.WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
  EXPECT_EQ(GetFileAttributesW(till.DataFolder().c_str()), INVALID_FILE_ATTRIBUTES) << "DataFolder was created";
}

TEST_F(WindowTest, SyncAfterAFailedPairingRestartsWithTheEnteredSettings) {
  ASSERT_TRUE(till.WriteSimConfig(kPairingFails));
  NiloProcess old(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(old));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(old, L"init.fail"));
  ASSERT_TRUE(IsWindowEnabled(Control(old, IDC_BAGLANBTN))) << "SYNC not enabled after the failure";

  ASSERT_TRUE(SetWindowTextW(Control(old, IDC_COMMPORTEDIT), L"7"));
  ASSERT_TRUE(SetWindowTextW(Control(old, IDC_DEVICEIDEDIT), L"YENI1234"));
  Click(old, IDC_BAGLANBTN);

  // The old copy ends inside the new copy's start-up; the new one reads what the old saved.
  EXPECT_EQ(old.WaitForExit(kStartTimeoutMs), std::optional<DWORD>(0));
  HWND fresh = nullptr;
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] {
    fresh = FindWindowW(nullptr, kNormal.c_str());
    return fresh != nullptr && IsWindowVisible(fresh);
  })) << "no new copy";
  DWORD pid = 0;
  GetWindowThreadProcessId(fresh, &pid);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  ASSERT_TRUE(process);
  EXPECT_NE(pid, old.ProcessId());
  // Its start waited for the old copy to end: until it has looked at its messages again, a
  // read of its fields finds it hung.
  EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] { return WindowText(GetDlgItem(fresh, IDC_COMMPORTEDIT)) == L"7"; }))
      << Narrow(WindowText(GetDlgItem(fresh, IDC_COMMPORTEDIT)));
  EXPECT_EQ(WindowText(GetDlgItem(fresh, IDC_DEVICEIDEDIT)), L"YENI1234");

  // The new copy is no child of this test: end it here, by request and else by force.
  bool ended = PollUntil(kExitTimeoutMs, [&] {
    PostExitRequest(fresh);
    return WaitForSingleObject(process, 500) == WAIT_OBJECT_0;
  });
  if (!ended) TerminateProcess(process, 1);
  WaitForSingleObject(process, kExitTimeoutMs);
  CloseHandle(process);
  EXPECT_TRUE(ended) << "the new copy did not end on the exit request";
}

TEST_F(WindowTest, LogSaveWritesTheDatedFileAndEmptiesTheLog) {
  ASSERT_TRUE(till.WriteSimConfig(kPairingFails));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo, L"init.fail"));
  const std::wstring log = nilo.ControlText(IDC_OPLOG);
  ASSERT_FALSE(log.empty());

  Click(nilo, IDC_LOGKAYDETBTN);
  HWND box = nilo.WaitForDialog(win32_text::kApplicationTitle, kStartTimeoutMs);
  ASSERT_TRUE(box) << "no message box";
  const std::wstring saved = L"Log bilgisi kaydedildı. ";
  std::wstring path;
  for (const std::wstring& text : ChildTexts(box))
    if (text.rfind(saved, 0) == 0) path = text.substr(saved.size());
  const std::wstring folder = till.DataFolder() + L"\\";
  ASSERT_EQ(path.rfind(folder, 0), 0u) << "the message names no file in the DataFolder: " << Narrow(path);

  // YYYYMMDD-HHNNSSZZZ.log
  const std::wstring name = path.substr(folder.size());
  ASSERT_EQ(name.size(), 22u) << Narrow(name);
  for (std::size_t i = 0; i < 18; ++i) EXPECT_TRUE(i == 8 ? name[i] == L'-' : iswdigit(name[i])) << Narrow(name);
  EXPECT_EQ(name.substr(18), L".log");

  // Every line followed by CR LF, in the ANSI code page.
  EXPECT_EQ(ReadBytes(path), std::optional<std::string>(Ansi(log) + "\r\n"));

  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return nilo.ControlText(IDC_OPLOG).empty(); })) << "log not emptied";
}

// A handler that throws (a test build of the program whose log save throws) does not end the
// program: the failure goes into the log and into one error box, and the program goes on; the
// same click fails the same way again, and the exit request still ends it normally.
TEST_F(WindowTest, AHandlerThatThrowsIsReportedAndTheProgramGoesOn) {
  const std::wstring throwing = TestProgramFolder() + L"e2e-fixtures\\throwing-log-save\\Nilo.exe";
  ASSERT_TRUE(CopyFileW(throwing.c_str(), till.ExePath().c_str(), FALSE)) << Narrow(throwing);
  ASSERT_TRUE(till.WriteSimConfig(kPairingFails));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo, L"init.fail"));
  const std::wstring failed = ToWide(shell_text::kHandlerFailed) + L" (deneme: log kaydi atildi)";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("click " + std::to_string(round));
    Click(nilo, IDC_LOGKAYDETBTN);
    HWND box = nilo.WaitForDialog(win32_text::kApplicationTitle, kStartTimeoutMs);
    ASSERT_TRUE(box) << "no error box";
    bool named = false;
    for (const std::wstring& text : ChildTexts(box)) named |= text == failed;
    EXPECT_TRUE(named) << "the box does not say what failed";
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindow(box); })) << "the box stays";
    EXPECT_TRUE(nilo.Running());
    const std::wstring log = nilo.ControlText(IDC_OPLOG);
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = log.find(failed, at)) != std::wstring::npos; at += failed.size()) ++lines;
    EXPECT_EQ(lines, static_cast<std::size_t>(round)) << "the failure is logged once per click";
  }
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

TEST_F(WindowTest, OtherPagesOpenOnlyAfterASuccessfulPairing) {
  struct Case {
    const char* name;
    std::string simConfig;
    const wchar_t* resultFile;
    int shownPage;
    int shownControl;
    bool minimised;  // the first activation minimises the window after a successful pairing
  };
  const Case cases[] = {
      {"pairing failed", kPairingFails, L"init.fail", 0, IDC_OPLOG, false},
      {"paired", "", L"init.done", 3, IDC_ZRAPORBTN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(till.WriteSimConfig(c.simConfig));
    // The paired case needs a port; the failing one fails whatever it is.
    CreateDirectoryW(till.DataFolder().c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(till.DataFolder() + L"\\NiloOKC.ini", "1\r\nNILO0001\r\n0\r\n120\r\n0\r\n\r\n"));
    DeleteFileW((till.DataFolder() + L"\\init.done").c_str());
    DeleteFileW((till.DataFolder() + L"\\init.fail").c_str());
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
    ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo, c.resultFile));

    // The minimise is the activation's last step: looked for until it comes.
    if (c.minimised)
      EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsIconic(nilo.Window()) != FALSE; })) << "not minimised";
    else
      EXPECT_FALSE(IsIconic(nilo.Window())) << "minimised";

    // A click on the fourth tab at the mouse's place (fixed 78-pixel tabs), sent rather than
    // posted: each send returns once the tab control has handled it, and with the press the
    // page change and any refusal of it.
    HWND tabs = Control(nilo, IDC_PAGECONTROL1);
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3 * 78 + 39, 20), SMTO_NORMAL,
                                    kSendTimeoutMs, &ignored));
    ASSERT_TRUE(SendMessageTimeoutW(tabs, WM_LBUTTONUP, 0, MAKELPARAM(3 * 78 + 39, 20), SMTO_NORMAL, kSendTimeoutMs,
                                    &ignored));
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), c.shownPage);
    EXPECT_TRUE(IsWindowVisible(Control(nilo, c.shownControl)));
    EXPECT_EQ(IsWindowVisible(Control(nilo, IDC_ZRAPORBTN)) != FALSE, c.shownPage == 3);
    EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  }
}

TEST_F(WindowTest, TrayDoubleClickBringsTheClosedWindowBack) {
  ASSERT_TRUE(till.WriteSimConfig(kPairingFails));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo, L"init.fail"));
  HWND window = nilo.Window();

  nilo.Send(WM_CLOSE, 0, 0);
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindowVisible(window); })) << "close did not hide";
  // What the tray icon reports for a double click.
  PostMessageW(window, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsWindowVisible(window) && !IsIconic(window); }));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// Leaving the time-out or footer field for another control of the window (Tab) runs its
// handler: the time-out is clamped or refused with the integer error box, the footer trimmed.
// The window losing the focus as a whole (another program activated, closing to the tray, the
// focus going nowhere) leaves the field as typed and shows no box.
TEST_F(WindowTest, LeavingAFieldRunsItsHandlerOnlyForAnotherControlOfTheWindow) {
  CreateDirectoryW(till.DataFolder().c_str(), nullptr);
  ASSERT_TRUE(WriteBytes(till.DataFolder() + L"\\NiloOKC.ini", "1\r\nNILO0001\r\n0\r\n120\r\n0\r\n\r\n"));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo, L"init.done"));
  HWND window = nilo.Window();
  // A window of another program (this test) to hand the activation to.
  HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(other);

  enum class Leave { Tab, OtherProgram, CloseToTray, FocusToNothing };
  struct Case {
    const char* name;
    int field;
    const wchar_t* typed;
    Leave leave;
    const wchar_t* after;
    bool errorBox;
  } cases[] = {
      {"tab, above", IDC_EDIT5, L"999", Leave::Tab, L"960", false},
      {"tab, below", IDC_EDIT5, L"50", Leave::Tab, L"120", false},
      {"tab, inside", IDC_EDIT5, L"300", Leave::Tab, L"300", false},
      {"tab, no integer", IDC_EDIT5, L"12a", Leave::Tab, L"12a", true},
      {"tab, footer", IDC_FISNOTU_1, L"  İyi günler ", Leave::Tab, L"İyi günler", false},
      {"other program", IDC_EDIT5, L"999", Leave::OtherProgram, L"999", false},
      {"other program, no integer", IDC_EDIT5, L"12a", Leave::OtherProgram, L"12a", false},
      {"close to tray", IDC_EDIT5, L"50", Leave::CloseToTray, L"50", false},
      {"close to tray, no integer", IDC_EDIT5, L"12a", Leave::CloseToTray, L"12a", false},
      {"close to tray, footer", IDC_FISNOTU_1, L"  İyi günler ", Leave::CloseToTray, L"  İyi günler ", false},
      {"focus to nothing", IDC_EDIT5, L"999", Leave::FocusToNothing, L"999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PostMessageW(window, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);  // shown, in front, not minimised
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsWindowVisible(window) && !IsIconic(window); }));
    // The shown window gives the focus back to the field left last: a value there that the
    // next click (the page's tab among them) would rightly clamp or refuse is replaced first.
    ASSERT_TRUE(SetWindowTextW(Control(nilo, IDC_EDIT5), L"300"));
    ASSERT_TRUE(SetWindowTextW(Control(nilo, IDC_FISNOTU_1), L"x"));
    HWND tabs = Control(nilo, IDC_PAGECONTROL1);
    PostMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1 * 78 + 39, 20));
    PostMessageW(tabs, WM_LBUTTONUP, 0, MAKELPARAM(1 * 78 + 39, 20));
    HWND field = Control(nilo, c.field);
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsWindowVisible(field) != FALSE; }));
    PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // the field takes the focus
    PostMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    nilo.Send(WM_NULL, 0, 0);
    ASSERT_TRUE(SetWindowTextW(field, c.typed));

    switch (c.leave) {
      case Leave::Tab:
        PostMessageW(field, WM_KEYDOWN, VK_TAB, 0);
        PostMessageW(field, WM_KEYUP, VK_TAB, 0xC0000001);
        break;
      case Leave::OtherProgram:
        SetForegroundWindow(other);
        EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return GetForegroundWindow() == other; }));
        break;
      case Leave::CloseToTray:
        nilo.Send(WM_CLOSE, 0, 0);
        EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindowVisible(window); }));
        break;
      case Leave::FocusToNothing:
        nilo.Send(WM_NULL, 0, 0);
        SendMessageTimeoutW(field, WM_KILLFOCUS, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, nullptr);
        break;
    }
    // Where no box is due, first show that the leaving was handled: a box would be up by then.
    if (!c.errorBox) {
      ASSERT_TRUE(paired::HandledItsQueueAndRuns(nilo, kSendTimeoutMs));
    }
    HWND box = nilo.WaitForDialog(win32_text::kApplicationTitle, c.errorBox ? kSendTimeoutMs : 0);
    std::string boxText;
    if (box)
      for (const std::wstring& text : ChildTexts(box)) boxText += Narrow(text) + "|";
    EXPECT_EQ(box != nullptr, c.errorBox) << boxText;
    if (box) {
      EXPECT_NE(boxText.find("'12a' is not a valid integer value.|"), std::string::npos) << boxText;
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindow(box); }));
    }
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return WindowText(field) == c.after; }))
        << "field reads " << Narrow(WindowText(field));
  }
  DestroyWindow(other);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

}  // namespace
