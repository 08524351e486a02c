// The tray icon as the shell sees it, under Wine's tray: there from the start, added again
// when the taskbar is recreated, still there after a scale change, and its menu opened by the
// notifications a right click or the keyboard sends. Wine never sends a balloon click and has
// no quiet time; neither can be shown here.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include "support/NiloProcess.h"
#include "support/StartNilo.h"
#include "support/Till.h"
#include "support/Timing.h"
#include "win32/ControlIds.h"
#include "win32/Dpi.h"

namespace {

// Asks the shell about the program's icon: a change of nothing succeeds only for an icon the
// tray holds.
bool TrayHolds(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = kTrayIconId;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void RemoveFromTray(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = kTrayIconId;
  Shell_NotifyIconW(NIM_DELETE, &data);
}

HWND OpenMenu(DWORD pid) {
  for (HWND w : TopLevelWindows(pid, L"#32768"))
    if (IsWindowVisible(w)) return w;
  return nullptr;
}

class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(till.Ready()) << Narrow(till.Error());
    // The pairing fails at once, so nothing else runs while the tray is driven.
    ASSERT_TRUE(till.WriteSimConfig("result AR_config_add_serial_interface = -5\r\n"));
    ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
    ASSERT_TRUE(WaitForFile(till.DataFolder() + L"\\init.fail", kStartTimeoutMs)) << "no pairing result";
  }
  void TearDown() override { EXPECT_EQ(nilo.ExitByRequest(), std::optional<DWORD>(0)); }

  // Posts a tray notification, waits for the menu it opens and closes it again.
  ::testing::AssertionResult MenuOpensOn(WPARAM wParam, LPARAM lParam) {
    HWND window = nilo.Window();
    PostMessageW(window, kTrayMessage, wParam, lParam);
    HWND menu = nullptr;
    if (!PollUntil(kSendTimeoutMs, [&] { return (menu = OpenMenu(nilo.ProcessId())) != nullptr; }))
      return ::testing::AssertionFailure() << "no menu opened";
    PostMessageW(window, WM_CANCELMODE, 0, 0);
    if (!PollUntil(kSendTimeoutMs, [&] { return OpenMenu(nilo.ProcessId()) == nullptr; }))
      return ::testing::AssertionFailure() << "the menu did not close";
    return ::testing::AssertionSuccess();
  }

  Till till;
  NiloProcess nilo{till};
};

TEST_F(TrayTest, TheIconIsAddedAgainWhenTheTaskbarIsRecreated) {
  HWND window = nilo.Window();
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return TrayHolds(window); })) << "no icon in the tray";
  // Explorer starting again (or for the first time, after the program) has no icons.
  RemoveFromTray(window);
  ASSERT_FALSE(TrayHolds(window));
  PostMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return TrayHolds(window); })) << "not added again";
}

// The icon is loaded again for the new scale and handed to the shell; it stays in the tray.
TEST_F(TrayTest, TheIconStaysThroughAScaleChange) {
  HWND window = nilo.Window();
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return TrayHolds(window); }));
  DWORD pid = nilo.ProcessId();
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  ASSERT_TRUE(process);
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  ASSERT_TRUE(remote);
  const RECT suggested{0, 0, 100, 100};
  ASSERT_TRUE(WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr));
  EXPECT_TRUE(nilo.Send(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(remote)).has_value());
  EXPECT_TRUE(TrayHolds(window));
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
}

// Version 4 sends WM_CONTEXTMENU for a right click, the menu key and Shift+F10, with the anchor
// in wParam and the icon id in the high word; a shell of the older version sends WM_RBUTTONUP
// with the id in wParam. Version 4 sends a WM_RBUTTONUP before the WM_CONTEXTMENU of a right
// click: the menu belongs to the latter, so the former alone opens none.
TEST_F(TrayTest, TheMenuOpensOnTheNotificationsOfEachVersion) {
  const WPARAM anchor = MAKEWPARAM(200, 200);
  EXPECT_TRUE(MenuOpensOn(anchor, MAKELPARAM(WM_CONTEXTMENU, kTrayIconId))) << "version 4 context menu";
  EXPECT_TRUE(MenuOpensOn(kTrayIconId, WM_RBUTTONUP)) << "older version right click";
  PostMessageW(nilo.Window(), kTrayMessage, anchor, MAKELPARAM(WM_RBUTTONUP, kTrayIconId));
  EXPECT_FALSE(PollUntil(1000, [&] { return OpenMenu(nilo.ProcessId()) != nullptr; }))
      << "a version 4 button-up opened the menu";
  PostMessageW(nilo.Window(), WM_CANCELMODE, 0, 0);
}

}  // namespace
