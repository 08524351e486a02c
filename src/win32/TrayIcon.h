#pragma once
// The notification-area icon: added on creation (or, when the taskbar is not up yet, once it
// announces itself), removed on destruction, added again when the taskbar is recreated. It
// speaks NOTIFYICON_VERSION_4 where the shell takes it; its notifications arrive as
// kTrayMessage at the owner window.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "win32/Handle.h"

class TrayIcon {
 public:
  TrayIcon(HWND owner, HINSTANCE instance, const std::wstring& tip);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Asked first by the owner's window procedure: a new taskbar (the registered
  // "TaskbarCreated" message) gets the icon again, a scale change reloads it at the new size.
  // True when the message was the tray's alone and the window has nothing more to do.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Sale and operation balloons; they wait while the user does not want to be disturbed.
  void ShowBalloon(const std::wstring& title, const std::wstring& text);
  // Shows the tray menu at `at` (screen coordinates); returns the chosen command id, 0 for none.
  UINT TrackMenu(POINT at);
  bool Added() const { return added_; }

  // True when a tray notification opens the menu: WM_CONTEXTMENU (right click, the menu key
  // or Shift+F10 on the icon under version 4), or WM_RBUTTONUP from a shell that speaks the
  // older version (no icon id in the high word). Version 4 sends both for a right click.
  static bool OpensMenu(WPARAM wParam, LPARAM lParam);
  // Where the menu opens: the anchor of a version 4 notification, else the cursor.
  static POINT MenuAnchor(WPARAM wParam, LPARAM lParam);

 private:
  NOTIFYICONDATAW Data() const;
  bool Add();
  void LoadTrayIcon();
  // The new taskbar holds no icons.
  void TaskbarCreated();
  // Loads the icon again at the current metrics and shows it.
  void ReloadIcon();
  static UINT TaskbarCreatedMessage();

  HWND owner_;
  HINSTANCE instance_;
  std::wstring tip_;
  Icon icon_;
  bool added_ = false;
};
