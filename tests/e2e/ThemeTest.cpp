// The Windows layer's own decisions, in this process: the look chosen for high contrast and
// back while running (Wine cannot switch high contrast on, so the setting is handed in), the
// dark title bar's attribute per Windows build, the guards of Handle.h and the failure report.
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

namespace {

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

}  // namespace
