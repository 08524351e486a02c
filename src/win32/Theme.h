#pragma once
// The "Carbon" look of the main window: every colour and metric of it lives in this file and
// Theme.cpp. Metrics are design sizes at 96 DPI, scaled with Scaled().
#include <windows.h>

#include "win32/Handle.h"

namespace theme {

struct Palette {
  COLORREF window;         // the window behind everything
  COLORREF page;           // the tab pages, the selected tab
  COLORREF tab;            // a tab that is not selected
  COLORREF tabHot;         // ... under the mouse
  COLORREF input;          // edits, lists, the log
  COLORREF inputDisabled;
  COLORREF border;         // frames, fields, buttons
  COLORREF borderHot;
  COLORREF text;
  COLORREF textMuted;      // frame captions, tabs not selected
  COLORREF textDisabled;
  COLORREF button;
  COLORREF buttonHot;
  COLORREF buttonPressed;
  COLORREF buttonDisabled;
  COLORREF accent;         // SYNC when it can be pressed
  COLORREF accentHot;
  COLORREF accentPressed;
  COLORREF accentText;
  COLORREF focus;          // focus rings, the selected tab's bar, the ticked box
  COLORREF check;          // the tick on the focus colour
};

// Dark charcoal surfaces, light text, one teal accent. Every text colour keeps at least 4.5:1
// against each surface it is drawn on.
inline constexpr Palette kCarbon{
    .window = RGB(0x1C, 0x1E, 0x21),
    .page = RGB(0x25, 0x28, 0x2C),
    .tab = RGB(0x1C, 0x1E, 0x21),
    .tabHot = RGB(0x2C, 0x30, 0x35),
    .input = RGB(0x2E, 0x32, 0x37),
    .inputDisabled = RGB(0x28, 0x2B, 0x2F),
    .border = RGB(0x4A, 0x50, 0x57),
    .borderHot = RGB(0x7A, 0x81, 0x8A),
    .text = RGB(0xE8, 0xEA, 0xED),
    .textMuted = RGB(0xB8, 0xBD, 0xC4),
    .textDisabled = RGB(0x9C, 0xA2, 0xA9),
    .button = RGB(0x36, 0x3A, 0x40),
    .buttonHot = RGB(0x42, 0x47, 0x4E),
    .buttonPressed = RGB(0x2A, 0x2D, 0x32),
    .buttonDisabled = RGB(0x2A, 0x2D, 0x31),
    .accent = RGB(0x0B, 0x6E, 0x77),
    .accentHot = RGB(0x0F, 0x7C, 0x86),
    .accentPressed = RGB(0x08, 0x58, 0x5F),
    .accentText = RGB(0xFF, 0xFF, 0xFF),
    .focus = RGB(0x2E, 0xC4, 0xD0),
    .check = RGB(0x10, 0x12, 0x14),
};

// Design metrics (pixels at 96 DPI).
inline constexpr wchar_t kFontFace[] = L"Tahoma";
inline constexpr int kFontHeight = -11;
inline constexpr int kVersionFontHeight = -8;
inline constexpr int kFrameCaptionIndent = 8;   // frame caption from the frame's left edge
inline constexpr int kFrameCaptionPadding = 3;  // gap in the frame line on each side of it
inline constexpr int kButtonPadding = 6;        // caption to button edge
inline constexpr int kTabPadding = 4;           // caption to tab edge
inline constexpr int kTabBarHeight = 3;         // the selected tab's accent bar
inline constexpr int kCheckBoxSize = 13;
inline constexpr int kCheckBoxGap = 6;          // box to caption
inline constexpr int kComboArrowWidth = 18;
inline constexpr int kEditTextIndent = 2;       // the edit control's own left margin

inline constexpr int kDesignDpi = 96;
inline int Scaled(int design, int dpi) { return MulDiv(design, dpi, kDesignDpi); }

enum class Surface { Window, Page, Input, InputDisabled };

// The look in force: Carbon, or the system's own colours and drawing when high contrast is on
// or the theme could not be set up.
class Theme {
 public:
  // Chooses the look for the system's high contrast setting (HighContrastOn()); call again
  // when the system settings change.
  void Refresh(bool highContrast);
  // True while our own drawing is in force; false means the controls draw themselves.
  bool Custom() const { return custom_; }
  const Palette& Colors() const { return colors_; }
  HBRUSH Brush(Surface surface) const;

 private:
  bool custom_ = false;
  Palette colors_ = kCarbon;
  GdiObject brushes_[4];
};

// Windows high contrast is on.
bool HighContrastOn();
// The system colours in the palette's places, for high contrast and the fallback.
Palette SystemPalette();

}  // namespace theme
