#pragma once
// One way to hand a window message on, for the event loop and for the pumps inside long
// operations alike: keyboard navigation (Tab, arrows) between the main window's controls
// first, then the ordinary translation and dispatch.
#include <windows.h>

inline void DispatchWindowMessage(HWND mainWindow, MSG& msg) {
  // A modeless dialog the main window owns (the sale question) gets its own navigation.
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (mainWindow && root && root != mainWindow && GetWindow(root, GW_OWNER) == mainWindow &&
      IsDialogMessageW(root, &msg)) {
    return;
  }
  if (mainWindow && IsDialogMessageW(mainWindow, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}
