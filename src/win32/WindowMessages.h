#pragma once
// Window messages of the main window.
#include <windows.h>

// The exit request between two instances: WM_USER + 999 with both parameters 999999.
inline constexpr UINT kExitRequestMessage = WM_USER + 999;
inline constexpr WPARAM kExitRequestWParam = 999999;
inline constexpr LPARAM kExitRequestLParam = 999999;

// Posted to itself: shows a notice once the event loop runs, so start-up never waits on it.
inline constexpr UINT kShowNoticeMessage = WM_APP + 1;

inline constexpr wchar_t kMainWindowClass[] = L"NiloMainWindow";

static_assert(kExitRequestMessage == 2023);
