#pragma once
// One run of Nilo.exe in a Till. Whatever a test does, the destructor ends the program:
// first the exit request, then, after a bounded wait, TerminateProcess.
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class Till;

class NiloProcess {
 public:
  explicit NiloProcess(const Till& till);
  ~NiloProcess();
  NiloProcess(const NiloProcess&) = delete;
  NiloProcess& operator=(const NiloProcess&) = delete;

  // Starts the program with the till's working directory and environment, or with those
  // given below.
  bool Start(std::wstring* error);
  // Another working directory (full path) for the next start.
  void UseWorkingFolder(const std::wstring& folder) { workingFolder_ = folder; }
  // A variable set for the next start on top of the till's.
  void SetEnvironment(const std::wstring& name, const std::wstring& value) { environment_.emplace_back(name, value); }

  // The program's main window once it carries `caption`; nullptr when the time ran out.
  HWND WaitForWindow(const std::wstring& caption, DWORD timeoutMs);
  // The main window found last.
  HWND Window() const { return window_; }
  // A message box (dialog) of this program with `caption`; nullptr when the time ran out.
  HWND WaitForDialog(const std::wstring& caption, DWORD timeoutMs) const;

  // Synchronous send with a time bound; nullopt when it timed out or failed.
  std::optional<LRESULT> Send(UINT message, WPARAM wParam, LPARAM lParam) const;
  void SendExitRequest() const;
  // The exit request is refused while a device operation runs (the pairing started by the
  // first activation among them); it is repeated until the program ends or the time runs out.
  std::optional<DWORD> ExitByRequest() const;

  bool Running() const;
  // Ends the program at once, as a power cut or a crash would; true once it is gone.
  bool Kill() const;
  // Exit code once the program has ended; nullopt when still running after `timeoutMs`.
  std::optional<DWORD> WaitForExit(DWORD timeoutMs) const;
  DWORD ProcessId() const { return pi_.dwProcessId; }

  // Text of the main window's control `id`.
  std::wstring ControlText(int id) const;

 private:
  const Till& till_;
  std::wstring workingFolder_;
  std::vector<std::pair<std::wstring, std::wstring>> environment_;
  PROCESS_INFORMATION pi_{};
  HWND window_ = nullptr;
};

// This process's environment with `overrides` put in, as CreateProcessW takes it
// (CREATE_UNICODE_ENVIRONMENT). A Windows parent's explicit block reaches the child as it is;
// a program started from Linux gets COMPUTERNAME and USERNAME from Wine instead.
std::wstring EnvironmentBlock(const std::vector<std::pair<std::wstring, std::wstring>>& overrides);

// Posts the exit request to a main window of the program, also one no NiloProcess started.
void PostExitRequest(HWND window);

// Text of any window, also in another process (WM_GETTEXT with a time bound).
std::wstring WindowText(HWND window);
// Texts of a window's children, in order; for message boxes: the message and the buttons.
std::vector<std::wstring> ChildTexts(HWND window);
// Top-level windows of process `pid`, optionally only those of class `className`.
std::vector<HWND> TopLevelWindows(DWORD pid, const wchar_t* className = nullptr);
