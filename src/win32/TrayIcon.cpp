#include "win32/TrayIcon.h"

#include <commctrl.h>
#include <windowsx.h>

#include "win32/ControlIds.h"
#include "win32/Dpi.h"
#include "win32/Win32Error.h"
#include "win32/WindowTexts.h"
#include "win32/resource.h"

#ifndef NIIF_RESPECT_QUIET_TIME
#define NIIF_RESPECT_QUIET_TIME 0x00000080
#endif

namespace {

constexpr UINT kBalloonTimeoutMs = 10000;

template <std::size_t N>
void CopyText(wchar_t (&target)[N], const std::wstring& text) {
  lstrcpynW(target, text.c_str(), static_cast<int>(N));
}

// A version 4 notification carries the icon id in the high word of lParam.
bool Version4(LPARAM lParam) { return HIWORD(lParam) == kTrayIconId; }

}  // namespace

TrayIcon::TrayIcon(HWND owner, HINSTANCE instance, const std::wstring& tip)
    : owner_(owner), instance_(instance), tip_(tip) {
  LoadTrayIcon();
  Add();
}

TrayIcon::~TrayIcon() {
  if (!added_) return;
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

void TrayIcon::LoadTrayIcon() {
  Icon icon;
  // The small icon at the current scale, drawn from the image meant for it.
  if (FAILED(LoadIconMetric(instance_, MAKEINTRESOURCEW(IDI_APP), LIM_SMALL, icon.Put())) || !icon) {
    const int size = GetSystemMetrics(SM_CXSMICON);
    icon.Reset(static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, 0)));
    if (!icon) ReportWin32Failure(L"LoadImageW");
  }
  // Without a new one the icon shown stays.
  if (icon) icon_ = std::move(icon);
}

bool TrayIcon::Add() {
  NOTIFYICONDATAW data = Data();
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = icon_.Get();
  CopyText(data.szTip, tip_);
  // Before the taskbar is up this fails; the icon is added on its "TaskbarCreated".
  added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  if (!added_) {
    ReportWin32Failure(L"Shell_NotifyIconW(NIM_ADD)");
    return false;
  }
  // Older shells keep the earlier version: their notifications still arrive, in its form.
  data.uVersion = NOTIFYICON_VERSION_4;
  Shell_NotifyIconW(NIM_SETVERSION, &data);
  return true;
}

bool TrayIcon::HandleMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_DPICHANGED) {
    ReloadIcon();
    return false;  // the window scales too
  }
  if (message != TaskbarCreatedMessage()) return false;
  TaskbarCreated();
  return true;
}

void TrayIcon::TaskbarCreated() {
  added_ = false;
  Add();
}

void TrayIcon::ReloadIcon() {
  LoadTrayIcon();
  if (!added_) return;
  NOTIFYICONDATAW data = Data();
  data.uFlags = NIF_ICON;
  data.hIcon = icon_.Get();
  if (!Shell_NotifyIconW(NIM_MODIFY, &data)) ReportWin32Failure(L"Shell_NotifyIconW(NIM_MODIFY)");
}

void TrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text) {
  NOTIFYICONDATAW data = Data();
  data.uFlags = NIF_INFO;
  CopyText(data.szInfoTitle, title);
  CopyText(data.szInfo, text);
  data.uTimeout = kBalloonTimeoutMs;
  data.dwInfoFlags = NIIF_NONE | NIIF_RESPECT_QUIET_TIME;
  if (added_ && !Shell_NotifyIconW(NIM_MODIFY, &data)) ReportWin32Failure(L"Shell_NotifyIconW(NIM_MODIFY)");
}

UINT TrayIcon::TrackMenu(POINT at) {
  Menu menu(CreatePopupMenu());
  if (!menu) {
    ReportWin32Failure(L"CreatePopupMenu");
    return 0;
  }
  Win32Check(AppendMenuW(menu.Get(), MF_STRING, IDM_UYGULAMAYI_AC, window_text::kTrayOpen), L"AppendMenuW");
  Win32Check(AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr), L"AppendMenuW");
  Win32Check(AppendMenuW(menu.Get(), MF_STRING, IDM_CIKIS, window_text::kTrayExit), L"AppendMenuW");
  Win32Check(SetMenuDefaultItem(menu.Get(), IDM_UYGULAMAYI_AC, FALSE), L"SetMenuDefaultItem");
  // Without the foreground the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(owner_);
  UINT command = static_cast<UINT>(
      TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner_, nullptr));
  Win32Check(PostMessageW(owner_, WM_NULL, 0, 0), L"PostMessageW");
  return command;
}

UINT TrayIcon::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

bool TrayIcon::OpensMenu(WPARAM, LPARAM lParam) {
  const UINT event = LOWORD(lParam);
  return event == WM_CONTEXTMENU || (event == WM_RBUTTONUP && !Version4(lParam));
}

POINT TrayIcon::MenuAnchor(WPARAM wParam, LPARAM lParam) {
  POINT at{};
  if (Version4(lParam)) at = {GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)};
  else GetCursorPos(&at);
  return at;
}
