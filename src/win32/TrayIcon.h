#pragma once
// The notification-area icon: added on creation, removed on destruction, added again when
// the taskbar is recreated. Its notifications arrive as kTrayMessage at the owner window.
#include <windows.h>
#include <shellapi.h>

#include <string>

class TrayIcon {
 public:
  TrayIcon(HWND owner, HICON icon, const std::wstring& tip);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Call on the registered "TaskbarCreated" message.
  void Readd();
  void ShowBalloon(const std::wstring& title, const std::wstring& text);
  // Shows the tray menu at the cursor; returns the chosen command id, 0 for none.
  UINT TrackMenu();

  static UINT TaskbarCreatedMessage();

 private:
  NOTIFYICONDATAW Data() const;

  HWND owner_;
  HICON icon_;
  std::wstring tip_;
};
