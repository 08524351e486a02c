// The tray icon as the shell sees it, under Wine's tray: there from the start, added again
// when the taskbar is recreated, still there after a scale change, and its menu opened by the
// notifications a right click or the keyboard sends. Wine never sends a balloon click and has
// no quiet time; neither can be shown here.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "support/NiloProcess.h"
#include "support/Picture.h"
#include "support/StartNilo.h"
#include "support/Till.h"
#include "support/Timing.h"
#include "win32/ControlIds.h"
#include "win32/Dpi.h"
#include "win32/WindowRects.h"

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

// An icon of one colour all over, to tell in a picture of the tray whose icon it shows. The
// tray draws an icon over the one before without clearing it: a few of the marker's pixels
// may stay where the next icon is transparent.
constexpr COLORREF kMarkerColour = RGB(255, 0, 255);
constexpr std::size_t kMarkerShown = 128;  // of its 16 x 16
constexpr std::size_t kMarkerGone = 32;

HICON SolidIcon(COLORREF colour) {
  constexpr int kSide = 16;
  const DWORD pixel =
      0xFF000000u | (DWORD(GetRValue(colour)) << 16) | (DWORD(GetGValue(colour)) << 8) | GetBValue(colour);
  const std::vector<DWORD> pixels(kSide * kSide, pixel);
  const std::vector<BYTE> opaque(kSide * kSide / 8, 0);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = CreateBitmap(kSide, kSide, 1, 32, pixels.data());
  info.hbmMask = CreateBitmap(kSide, kSide, 1, 1, opaque.data());
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return icon;
}

// Hands the shell another image for the program's icon, as the program itself would.
bool SetTrayImage(HWND window, HICON icon) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = kTrayIconId;
  data.uFlags = NIF_ICON;
  data.hIcon = icon;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// The windows in which Wine's tray draws its icons, whichever process holds them.
BOOL CALLBACK CollectTrayIconWindow(HWND w, LPARAM list) {
  wchar_t name[64] = L"";
  GetClassNameW(w, name, 64);
  if (std::wstring(name).find(L"tray_icon") != std::wstring::npos && IsWindowVisible(w))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
  return TRUE;
}

BOOL CALLBACK CollectTrayIconWindows(HWND top, LPARAM list) {
  CollectTrayIconWindow(top, list);
  EnumChildWindows(top, CollectTrayIconWindow, list);
  return TRUE;
}

std::vector<HWND> TrayIconWindows() {
  std::vector<HWND> found;
  EnumWindows(CollectTrayIconWindows, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Pixels of `colour` in what the screen shows of the window; nullopt while another window
// covers its middle.
std::optional<std::size_t> PixelsOf(HWND window, COLORREF colour) {
  const RECT r = WindowRect(window);
  if (WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}) != window) return std::nullopt;
  const Picture picture = CaptureScreen(r);
  std::size_t count = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) count += picture.At(x, y) == colour;
  return count;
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
// The shell's copy is first replaced by an icon of one colour, as a picture of the tray shows:
// only an icon handed over again by the program takes that colour away.
TEST_F(TrayTest, TheIconStaysThroughAScaleChange) {
  HWND window = nilo.Window();
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return TrayHolds(window); }));
  HICON marker = SolidIcon(kMarkerColour);
  ASSERT_TRUE(marker);
  const bool marked = SetTrayImage(window, marker);
  DestroyIcon(marker);  // the shell keeps its own copy
  ASSERT_TRUE(marked);
  HWND shown = nullptr;
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] {
    for (HWND w : TrayIconWindows())
      if (PixelsOf(w, kMarkerColour).value_or(0) >= kMarkerShown) shown = w;
    return shown != nullptr;
  })) << "the tray shows no icon of the marker's colour (" << TrayIconWindows().size() << " icon windows)";
  DWORD pid = nilo.ProcessId();
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  ASSERT_TRUE(process);
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  ASSERT_TRUE(remote);
  // Away from the tray, which the window must not cover.
  const RECT suggested{400, 300, 500, 400};
  ASSERT_TRUE(WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr));
  EXPECT_TRUE(nilo.Send(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(remote)).has_value());
  EXPECT_TRUE(PollUntil(kSendTimeoutMs,
                        [&] { return PixelsOf(shown, kMarkerColour).value_or(kMarkerShown) < kMarkerGone; }))
      << "the tray still shows the icon it had before the change, or is covered";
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
  // The button-up, then the context menu of the same click at another anchor: the menu that
  // opens is the second one's, handled after the first (a menu open stays open and keeps the
  // second from opening another).
  const POINT later{600, 500};
  PostMessageW(nilo.Window(), kTrayMessage, anchor, MAKELPARAM(WM_RBUTTONUP, kTrayIconId));
  PostMessageW(nilo.Window(), kTrayMessage, MAKEWPARAM(later.x, later.y), MAKELPARAM(WM_CONTEXTMENU, kTrayIconId));
  HWND menu = nullptr;
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return (menu = OpenMenu(nilo.ProcessId())) != nullptr; }))
      << "no menu opened";
  const RECT at = WindowRect(menu);
  EXPECT_TRUE(at.left == later.x && at.top == later.y)
      << "a version 4 button-up opened the menu: it is at " << at.left << "," << at.top;
  PostMessageW(nilo.Window(), WM_CANCELMODE, 0, 0);
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return OpenMenu(nilo.ProcessId()) == nullptr; }));
}

}  // namespace
