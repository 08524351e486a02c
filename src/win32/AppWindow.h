#pragma once
// The main window: creates the controls and the tray icon and turns window messages into
// the named handlers of the application object. No behaviour of its own.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/HandlerSafetyNet.h"
#include "win32/Handle.h"
#include "win32/SaleQuestionDialog.h"
#include "win32/ThemedControls.h"
#include "win32/WindowClass.h"
#include "win32/WindowLayout.h"

class MainForm;
class TrayIcon;
class Win32View;
class Win32Host;

class AppWindow {
 public:
  AppWindow(HINSTANCE instance, MainForm& form, Win32View& view, Win32Host& host);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  // Creates the window; the application's FormCreate runs meanwhile, before it is shown.
  // False when it could not be made; Failure() then says why.
  bool Create();
  const std::wstring& Failure() const { return failure_; }
  // Centres the window on the work area and shows it.
  void Show(int showCommand);
  HWND Handle() const { return hwnd_; }

  // A start-up problem outside the application object: logged now, shown in a message box
  // once the event loop runs, so start-up never waits on it.
  void ReportProblem(const std::wstring& text);

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR data);

  void OnCreate();
  void OnClose();
  void OnDestroy();
  void OnCommand(int id, int code);
  void OnFieldLeft(int id, HWND next);
  LRESULT OnNotify(const NMHDR& header);
  LRESULT OnCustomDraw(const NMCUSTOMDRAW& draw);
  void OnTray(WPARAM wParam, LPARAM lParam);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  bool OnSetCursor(HWND over);
  void OnShowNotices();
  bool OnEraseBackground(HDC dc);
  HBRUSH OnControlColor(UINT message, HDC dc, HWND control);
  void OnDpiChanged(int dpi, const RECT& suggested);
  void OnSystemLookChanged();
  // Draws every control in the look in force and fits the window to its scale.
  void ApplyLook();
  void FitWindowToDpi(const RECT* suggested);

  HINSTANCE instance_;
  WindowClass class_;  // outlives the window
  std::wstring failure_;
  MainForm& form_;
  Win32View& view_;
  Win32Host& host_;
  HWND hwnd_ = nullptr;
  bool ready_ = false;  // FormCreate has returned
  theme::Look look_;
  WindowFonts fonts_;
  WindowControls controls_;
  std::unique_ptr<TrayIcon> tray_;
  SaleQuestionDialog question_;
  std::vector<std::wstring> notices_;
  HandlerSafetyNet net_;
};
