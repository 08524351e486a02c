#pragma once
// A window's rectangles as values. A window that is gone answers an empty rectangle, which
// draws and measures as nothing.
#include <windows.h>

// The client area, in the window's own coordinates (left and top are 0).
inline RECT ClientRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

// The whole window with its frame, in screen coordinates.
inline RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}
