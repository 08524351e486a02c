#pragma once
// The main window's class name and the exit request, shared with the test programs.
#include <windows.h>

#include "shell/ExitRequest.h"

inline constexpr wchar_t kMainWindowClass[] = L"NiloMainWindow";

static_assert(kExitRequestMessage == WM_USER + 999);
