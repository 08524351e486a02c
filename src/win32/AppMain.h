#pragma once
// The whole program between entry and exit: ports, application object, window, event loop.
#include <windows.h>

int RunApplication(HINSTANCE instance, int showCommand);
