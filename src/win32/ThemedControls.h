#pragma once
// Drawing the main window's controls in the theme: through custom draw (buttons, the check
// box), owner draw (frames) and small subclasses (the tab control, edits, drop-down lists).
// While the theme is not in force every hook leaves the control to draw itself.
#include <windows.h>
#include <commctrl.h>

#include "win32/Theme.h"

namespace theme {

// What the hooks read: the look in force and the window's current scale.
struct Look {
  Theme theme;
  int dpi = kDesignDpi;

  int Scale(int design) const { return Scaled(design, dpi); }
};

// NM_CUSTOMDRAW of a push button (`accent`: drawn in the accent colour while enabled) or of
// the check box; answers the custom draw result.
LRESULT DrawButton(const Look& look, const NMCUSTOMDRAW& draw, bool accent);
LRESULT DrawCheckBox(const Look& look, const NMCUSTOMDRAW& draw);
// WM_DRAWITEM of a frame: its edges and the caption set as its text; what lies beneath it shows
// through.
void DrawFrame(const Look& look, const DRAWITEMSTRUCT& item);

// Control colours for WM_CTLCOLOR*; nullptr while the theme is not in force.
HBRUSH ControlColors(const Look& look, HDC dc, Surface surface, bool disabled);

// Subclasses that draw these controls in the theme; `look` outlives the controls.
void SkinTabControl(HWND tabs, const Look* look);
void SkinEdit(HWND edit, const Look* look);
void SkinDropList(HWND combo, const Look* look);

// The dark title bar where Windows offers it (Windows 10 1809 and later); elsewhere nothing.
void UseDarkTitleBar(HWND window, bool dark);
// The window attribute that asks for it on this Windows build: 20 from Windows 10 20H1
// (build 19041), 19 on 1809 to 1909 (builds 17763 to 18363), 0 before 1809 (nothing to ask).
DWORD DarkTitleBarAttribute(DWORD build);

}  // namespace theme
