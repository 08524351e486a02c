// Program entry: the main window, the register library, the event loop.
#include <windows.h>
#include <commctrl.h>

#include "device/ArApi.h"  // its layout checks hold for this architecture too
#include "win32/ArLibraryLoader.h"
#include "win32/MainWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  MainWindow window(instance);
  switch (window.Create()) {
    case MainWindow::CreateResult::Created:
      break;
    case MainWindow::CreateResult::AnotherCopyRuns:
      return 0;
    case MainWindow::CreateResult::Failed:
      return 1;
  }

  // Loaded after the single-instance check, so a second copy never touches the library.
  ArLibrary library = LoadArLibrary(ExeFolder());
  if (!library.Loaded()) window.ReportProblem(library.message);

  window.Show(showCommand);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
