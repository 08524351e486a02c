#pragma once
// Creates the main window's controls in their places. All controls are children of the main
// window itself, so their notifications reach its window procedure; the pages are groups of
// controls shown and hidden together.
#include <windows.h>
// View has a member of this name; the ANSI/Unicode macro would rename it in this layer only.
#undef MessageBox

#include <array>
#include <vector>

#include "port/View.h"
#include "win32/Handle.h"

inline constexpr int kControlCount = static_cast<int>(Control::K_KDV_8) + 1;
inline constexpr int kPageCount = 4;

struct WindowFonts {
  GdiObject normal;   // Tahoma, height -11
  GdiObject version;  // Tahoma bold, height -8
  GdiObject bold;     // Tahoma bold, height -11
};

struct WindowControls {
  std::array<HWND, kControlCount> byControl{};
  HWND pageControl = nullptr;
  HWND opLog = nullptr;
  HWND logoBtn = nullptr;
  HWND logoImage = nullptr;
  std::array<std::vector<HWND>, kPageCount> pages;

  HWND operator[](Control c) const { return byControl[static_cast<int>(c)]; }
};

WindowFonts MakeWindowFonts();
// `parent` already has its final size.
WindowControls CreateWindowControls(HWND parent, HINSTANCE instance, const WindowFonts& fonts);
// Shows the controls of `page` and hides the others.
void ShowPageControls(const WindowControls& controls, int page);
