// Program entry. No command-line arguments are read.
#include <windows.h>

#include "device/ArApi.h"  // its layout checks hold for this architecture too
#include "win32/AppMain.h"
#include "win32/DllSearch.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  RestrictDllSearch();  // before anything can load a DLL by name
  return RunApplication(instance, showCommand);
}
