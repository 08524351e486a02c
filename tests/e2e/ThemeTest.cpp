// The Windows layer's own decisions, in this process: the look chosen for high contrast and
// back while running (Wine cannot switch high contrast on, so the setting is handed in), the
// dark title bar's attribute per Windows build, the guards of Handle.h, the window class owner
// and the failure reports.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "support/Files.h"
#include "win32/Handle.h"
#include "win32/Theme.h"
#include "win32/ThemedControls.h"
#include "win32/Win32Error.h"
#include "win32/WindowClass.h"

namespace {

// What OutputDebugStringW hands a debugger, caught in this process: it raises the text as an
// exception (wide, or ANSI where the wide one is not taken) that a vectored handler sees first.
class DebugOutput {
 public:
  DebugOutput() : handler_(AddVectoredExceptionHandler(1, Catch)) { Lines().clear(); }
  ~DebugOutput() {
    if (handler_) RemoveVectoredExceptionHandler(handler_);
  }
  DebugOutput(const DebugOutput&) = delete;
  DebugOutput& operator=(const DebugOutput&) = delete;
  bool Listening() const { return handler_ != nullptr; }
  static std::vector<std::wstring>& Lines() {
    static std::vector<std::wstring> lines;
    return lines;
  }

 private:
  static LONG CALLBACK Catch(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& r = *info->ExceptionRecord;
    if (r.NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
    const std::size_t length = r.ExceptionInformation[0] ? r.ExceptionInformation[0] - 1 : 0;
    if (r.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C) {
      Lines().emplace_back(reinterpret_cast<const wchar_t*>(r.ExceptionInformation[1]), length);
    } else if (r.ExceptionCode == DBG_PRINTEXCEPTION_C) {
      const std::string text(reinterpret_cast<const char*>(r.ExceptionInformation[1]), length);
      Lines().emplace_back(text.begin(), text.end());  // the names and numbers looked for are ASCII
    } else {
      return EXCEPTION_CONTINUE_SEARCH;
    }
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  void* handler_;
};

COLORREF BrushColor(HBRUSH brush) {
  LOGBRUSH info{};
  return GetObjectW(brush, sizeof info, &info) == sizeof info ? info.lbColor : CLR_INVALID;
}

// Carbon while high contrast is off; the system's colours, with the controls drawing
// themselves, while it is on; and back, each time the system settings change.
TEST(ThemeTest, HighContrastSwitchesToTheSystemLookAndBackWhileRunning) {
  theme::Look look;
  MemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  NMCUSTOMDRAW draw{};
  draw.dwDrawStage = CDDS_PREPAINT;
  draw.hdc = dc.Get();
  draw.rc = {0, 0, 40, 20};
  const theme::Palette system = theme::SystemPalette();
  for (bool highContrast : {false, true, false, true}) {
    SCOPED_TRACE(highContrast ? "high contrast on" : "high contrast off");
    look.theme.Refresh(highContrast);
    const theme::Palette& expected = highContrast ? system : theme::kCarbon;
    EXPECT_EQ(look.theme.Custom(), !highContrast);
    EXPECT_EQ(look.theme.Colors().window, expected.window);
    EXPECT_EQ(look.theme.Colors().text, expected.text);
    EXPECT_EQ(BrushColor(look.theme.Brush(theme::Surface::Window)), expected.window);
    EXPECT_EQ(BrushColor(look.theme.Brush(theme::Surface::Input)), expected.input);
    // The hooks leave every control to the system while the system look is in force.
    EXPECT_EQ(theme::ControlColors(look, dc.Get(), theme::Surface::Page, false) == nullptr, highContrast);
    EXPECT_EQ(theme::DrawButton(look, draw, false), highContrast ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT);
  }
}

TEST(ThemeTest, TheDarkTitleBarAttributeFollowsTheWindowsBuild) {
  struct Case {
    DWORD build, attribute;
  } cases[] = {
      {0, 0},      {7601, 0},   {17134, 0},  // before Windows 10 1809: nothing to ask
      {17763, 19}, {18362, 19}, {18363, 19},  // 1809 to 1909
      {19041, 20}, {19045, 20}, {22621, 20},  // 20H1 and later
  };
  for (const Case& c : cases) EXPECT_EQ(theme::DarkTitleBarAttribute(c.build), c.attribute) << c.build;
}

TEST(ThemeTest, ASelectedObjectIsPutBackAndAReleasedHandleIsTheCallers) {
  MemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const HGDIOBJ before = GetCurrentObject(dc.Get(), OBJ_PEN);
  GdiObject pen(CreatePen(PS_SOLID, 2, RGB(1, 2, 3)));
  {
    Selected selected(dc.Get(), pen.Get());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_PEN), pen.Get());
  }
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_PEN), before);
  HGDIOBJ kept = pen.Release();
  EXPECT_FALSE(pen);
  EXPECT_NE(GetObjectType(kept), 0u) << "released and deleted";
  DeleteObject(kept);
}

// A failed call reaches the log with its name and the system's text; reports made before there
// is a log are handed over when it is set.
TEST(ThemeTest, AWin32FailureIsLoggedWithTheCallAndTheSystemText) {
  const std::wstring system = SystemErrorText(ERROR_ACCESS_DENIED);
  ASSERT_FALSE(system.empty());
  EXPECT_NE(system.back(), L'\n');
  SetWin32FailureLog({});
  const std::wstring early = ReportWin32Failure(L"CreateWindowExW", ERROR_ACCESS_DENIED);
  EXPECT_NE(early.find(L"CreateWindowExW"), std::wstring::npos) << Narrow(early);
  EXPECT_NE(early.find(system), std::wstring::npos);
  EXPECT_NE(early.find(L"5"), std::wstring::npos);
  std::vector<std::wstring> log;
  SetWin32FailureLog([&](const std::wstring& line) { log.push_back(line); });
  SetLastError(ERROR_FILE_NOT_FOUND);
  const std::wstring late = ReportWin32Failure(L"Shell_NotifyIconW(NIM_ADD)");
  SetWin32FailureLog({});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], early);
  EXPECT_EQ(log[1], late);
  EXPECT_NE(late.find(SystemErrorText(ERROR_FILE_NOT_FOUND)), std::wstring::npos);
}


// Put() closes what the holder had and lends it empty; the call fills it and the holder owns the
// result.
TEST(ThemeTest, PutClosesTheHeldHandleAndTheHolderOwnsWhatTheCallPutsThere) {
  Handle source(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  Handle copy(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(source && copy);
  const HANDLE before = copy.Get();
  HANDLE* slot = copy.Put();
  DWORD flags = 0;
  EXPECT_FALSE(GetHandleInformation(before, &flags)) << "the handle held before is still open";
  EXPECT_FALSE(copy);
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), source.Get(), GetCurrentProcess(), slot, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  ASSERT_TRUE(copy);
  SetEvent(source.Get());
  EXPECT_EQ(WaitForSingleObject(copy.Get(), 0), WAIT_OBJECT_0) << "the holder does not hold the call's handle";
}

// The class lives as long as the owner that registered it; a second owner of the same name
// while the first lives says why it has none and takes nothing away when it goes.
TEST(ThemeTest, AWindowClassIsRegisteredForAsLongAsItsOwnerLives) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const wchar_t* name = L"NiloE2eOwnedClass";
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  {
    const WindowClass owner(instance, name, DefWindowProcW);
    ASSERT_TRUE(owner);
    EXPECT_TRUE(GetClassInfoExW(instance, name, &info));
    {
      const WindowClass second(instance, name, DefWindowProcW);
      EXPECT_FALSE(second);
      EXPECT_EQ(second.Error(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    }
    EXPECT_TRUE(GetClassInfoExW(instance, name, &info)) << "the second owner unregistered the first's class";
    HWND window = CreateWindowExW(0, owner.Name(), L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, instance,
                                  nullptr);
    EXPECT_NE(window, nullptr);
    DestroyWindow(window);
  }
  EXPECT_FALSE(GetClassInfoExW(instance, name, &info)) << "the class outlived its owner";
}

// A failure whose result nothing looks at leaves one line for a debugger, with the call's name
// and the error code, and nothing in the operation log; a success leaves nothing at all.
TEST(ThemeTest, AnUncheckedFailureIsNotedForADebuggerOnly) {
  std::vector<std::wstring> log;
  SetWin32FailureLog([&](const std::wstring& line) { log.push_back(line); });
  const DebugOutput debugger;
  ASSERT_TRUE(debugger.Listening());
  Win32Check(true, L"InvalidateRect");
  const HWND gone = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(gone, nullptr);
  DestroyWindow(gone);
  Win32Check(SetWindowTextW(gone, L"x"), L"SetWindowTextW");
  const std::vector<std::wstring> lines = DebugOutput::Lines();
  SetWin32FailureLog({});
  EXPECT_TRUE(log.empty()) << Narrow(log.front());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(L"SetWindowTextW"), std::wstring::npos) << Narrow(lines[0]);
  EXPECT_NE(lines[0].find(std::to_wstring(ERROR_INVALID_WINDOW_HANDLE)), std::wstring::npos) << Narrow(lines[0]);
  EXPECT_EQ(lines[0].back(), L'\n');
  EXPECT_EQ(lines[0].find(L'\n'), lines[0].size() - 1) << "more than one line";
}

}  // namespace
