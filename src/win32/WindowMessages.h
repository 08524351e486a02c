#pragma once
// The main window's class name and the exit request, shared with the test programs.
#include <windows.h>

// The exit request between two instances: WM_USER + 999 with both parameters 999999.
inline constexpr UINT kExitRequestMessage = WM_USER + 999;
inline constexpr WPARAM kExitRequestWParam = 999999;
inline constexpr LPARAM kExitRequestLParam = 999999;

inline constexpr wchar_t kMainWindowClass[] = L"NiloMainWindow";

static_assert(kExitRequestMessage == 2023);
