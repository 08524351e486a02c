// Program entry. No command-line arguments are read.
#include <windows.h>

#include "device/ArApi.h"  // its layout checks hold for this architecture too
#include "win32/AppMain.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  return RunApplication(instance, showCommand);
}
