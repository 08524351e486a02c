#include "win32/AppMain.h"

#include <commctrl.h>

#include "shell/MainForm.h"
#include "win32/AppWindow.h"
#include "win32/ArLibraryLoader.h"
#include "win32/CngSha256.h"
#include "win32/ComApartment.h"
#include "win32/ControlIds.h"
#include "win32/MessagePump.h"
#include "win32/MsXmlDom.h"
#include "win32/Win32Clock.h"
#include "win32/Win32CodePage.h"
#include "win32/Win32Error.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32FolderWatch.h"
#include "win32/Win32Host.h"
#include "win32/Win32Regional.h"
#include "win32/Win32Texts.h"
#include "win32/Win32View.h"

namespace {

// Window messages and the DataFolder's change notification, on this one thread. A change is
// handed to the window as a message, so it runs like any other event, never inside another.
int RunEventLoop(HWND mainWindow, Win32FolderWatch& watch) {
  MSG msg;
  for (;;) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      DispatchWindowMessage(mainWindow, msg);
    }
    HANDLE change = watch.Handle();
    const DWORD count = change ? 1 : 0;
    const DWORD woke = MsgWaitForMultipleObjectsEx(count, change ? &change : nullptr, INFINITE, QS_ALLINPUT,
                                                   MWMO_INPUTAVAILABLE);
    if (count && woke == WAIT_OBJECT_0) {
      watch.Acknowledge();
      Win32Check(PostMessageW(mainWindow, kFolderChangedMessage, 0, 0), L"PostMessageW");
    } else if (woke == WAIT_FAILED) {
      // Should the handle go bad, the loop goes on with window messages and the timer alone.
      watch.Acknowledge();
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got <= 0) return got == 0 ? static_cast<int>(msg.wParam) : 1;
      DispatchWindowMessage(mainWindow, msg);
    }
  }
}

}  // namespace

int RunApplication(HINSTANCE instance, int showCommand, RunOptions options) {
  ComApartment com;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);

  Win32View view;
  view.UseSafetyTimer(options.safetyTimer);
  view.LeaveQuestionDialogsUnmade(options.unmadeQuestionDialogs);
  Win32FileSystem systemFiles;
  FileSystem& files = options.files ? *options.files : systemFiles;
  Win32CodePage codePage(GetACP());
  Win32Regional regional;
  Win32Clock clock;
  Win32Host host;
  MsXmlDom xml;
  Win32FolderWatch watch;
  DeviceLibrary device;  // unavailable until the library is loaded below
  CngSha256 sha256;
  MainForm form(Ports{view, files, codePage, regional, clock, host, device, xml, watch, sha256});

  AppWindow window(instance, form, view, host);
  if (!window.Create()) {
    // Nothing else can tell the operator why the program did not come up.
    const std::wstring text = FillText(win32_text::kWindowNotCreated, {window.Failure()});
    MessageBoxW(nullptr, text.c_str(), win32_text::kApplicationTitle, MB_OK | MB_ICONERROR);
    return 1;
  }

  // Loaded once this copy is known to be the only one, so a second copy never touches it.
  ArLibrary library = LoadArLibrary(ExeFolder());
  if (library.Loaded()) device = library.device;
  else window.ReportProblem(library.message);

  window.Show(showCommand);
  return RunEventLoop(window.Handle(), watch);
}
