#pragma once
// The main window: creates the controls, translates window messages into named handlers.
// No behaviour of its own beyond the start-up checks on captions.
#include <windows.h>

#include <string>
#include <vector>

#include "win32/GdiObject.h"

class MainWindow {
 public:
  explicit MainWindow(HINSTANCE instance) : instance_(instance) {}
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  enum class CreateResult { Created, AnotherCopyRuns, Failed };
  CreateResult Create();
  void Show(int showCommand);

  // Logs the text now and shows it in a message box once the event loop runs.
  void ReportProblem(const std::wstring& text);

  HWND Handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  bool OnCreate();
  void OnClose();
  void OnExitRequest(WPARAM wParam, LPARAM lParam);
  void OnShowNotices();

  void CreateControls();
  void ShowVersion();
  void AppendLog(const std::wstring& line);

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  HWND verLbl_ = nullptr;
  HWND opLog_ = nullptr;
  GdiObject font_;
  GdiObject boldFont_;

  bool anotherCopyRuns_ = false;
  bool exitRequested_ = false;
  std::vector<std::wstring> notices_;
};
