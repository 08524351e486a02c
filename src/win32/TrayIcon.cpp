#include "win32/TrayIcon.h"

#include <shellapi.h>

#include "win32/ControlIds.h"
#include "win32/WindowTexts.h"

namespace {

constexpr UINT kBalloonTimeoutMs = 10000;

template <std::size_t N>
void CopyText(wchar_t (&target)[N], const std::wstring& text) {
  lstrcpynW(target, text.c_str(), static_cast<int>(N));
}

}  // namespace

TrayIcon::TrayIcon(HWND owner, HICON icon, const std::wstring& tip) : owner_(owner), icon_(icon), tip_(tip) {
  Readd();
}

TrayIcon::~TrayIcon() {
  NOTIFYICONDATAW data = Data();
  Shell_NotifyIconW(NIM_DELETE, &data);
}

NOTIFYICONDATAW TrayIcon::Data() const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner_;
  data.uID = kTrayIconId;
  return data;
}

void TrayIcon::Readd() {
  NOTIFYICONDATAW data = Data();
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = icon_;
  CopyText(data.szTip, tip_);
  Shell_NotifyIconW(NIM_ADD, &data);
}

void TrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text) {
  NOTIFYICONDATAW data = Data();
  data.uFlags = NIF_INFO;
  CopyText(data.szInfoTitle, title);
  CopyText(data.szInfo, text);
  data.uTimeout = kBalloonTimeoutMs;
  data.dwInfoFlags = NIIF_NONE;
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

UINT TrayIcon::TrackMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  AppendMenuW(menu, MF_STRING, IDM_UYGULAMAYI_AC, window_text::kTrayOpen);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, IDM_CIKIS, window_text::kTrayExit);
  SetMenuDefaultItem(menu, IDM_UYGULAMAYI_AC, FALSE);
  POINT at{};
  GetCursorPos(&at);
  // Without the foreground the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(owner_);
  UINT command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner_, nullptr));
  PostMessageW(owner_, WM_NULL, 0, 0);
  DestroyMenu(menu);
  return command;
}

UINT TrayIcon::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}
