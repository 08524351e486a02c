#pragma once
// The screen scale of the main window. Per-monitor where Windows offers it (Windows 10 1607
// and later, looked up at run time so Windows 7 still starts); the system scale elsewhere.
#include <windows.h>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

int SystemDpi();
int WindowDpi(HWND window);
// The outer size of a window with this client size, style and scale.
SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);
