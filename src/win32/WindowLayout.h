#pragma once
// Creates the main window's controls in their places. All controls are children of the main
// window itself, so their notifications reach its window procedure; the pages are groups of
// controls shown and hidden together.
#include <windows.h>
// View has a member of this name; the ANSI/Unicode macro would rename it in this layer only.
#undef MessageBox

#include <array>
#include <optional>
#include <vector>

#include "port/View.h"
#include "win32/Handle.h"

inline constexpr int kControlCount = static_cast<int>(Control::K_KDV_8) + 1;
inline constexpr int kPageCount = 4;

// The client area at 96 DPI; every place below is scaled from this design.
inline constexpr int kDesignClientWidth = 494;
inline constexpr int kDesignClientHeight = 514;
// The page tabs: fixed width, two lines of caption.
inline constexpr int kTabWidth = 78;
inline constexpr int kTabHeight = 40;

enum class FontKind { Normal, Version, Bold, Warning };

// The report warning label: as wide as its frame allows, so each of its two lines fits whole.
inline constexpr int kWarningLabelWidth = kDesignClientWidth - 4 - 2 * 6 - 10;

struct WindowFonts {
  GdiObject normal;   // Tahoma, height -11 at 96 DPI
  GdiObject version;  // Tahoma bold, height -8
  GdiObject bold;     // Tahoma bold, height -11
  GdiObject warning;  // Tahoma, the largest height up to -11 at which each line of the report warning fits

  HGDIOBJ Get(FontKind kind) const;
};

// What a control is, decided when it is made; the look's hooks go by it.
enum class ControlKind { Label, Picture, Frame, Button, CheckBox, Edit, DropList, Tabs };

// A control, its kind and its place in the 96-DPI design.
struct Placed {
  HWND window;
  ControlKind kind;
  RECT design;
  FontKind font;
};

struct WindowControls {
  std::array<HWND, kControlCount> byControl{};
  HWND pageControl = nullptr;
  HWND opLog = nullptr;
  HWND logoBtn = nullptr;
  HWND logoImage = nullptr;
  std::array<std::vector<HWND>, kPageCount> pages;
  std::vector<Placed> placed;

  HWND operator[](Control c) const { return byControl[static_cast<int>(c)]; }
  // The kind recorded for `control`; empty for a window that is not one of ours.
  std::optional<ControlKind> KindOf(HWND control) const;
};

WindowFonts MakeWindowFonts(int dpi);
// Creates the controls, placed and with their fonts for `dpi`.
WindowControls CreateWindowControls(HWND parent, HINSTANCE instance, const WindowFonts& fonts, int dpi);
// Places every control and sets its font for `dpi` (at creation and after a DPI change).
void ApplyLayout(const WindowControls& controls, const WindowFonts& fonts, int dpi);
// True when `control` sits on one of the pages (it stands on the page's surface).
bool OnPage(const WindowControls& controls, HWND control);
// Shows the controls of `page` and hides the others.
void ShowPageControls(const WindowControls& controls, int page);
