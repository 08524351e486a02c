#pragma once
// One way to report a failed Windows call: the call's name and the system's own text for the
// error go to the operation log. Reports made before the log exists are kept and handed to it
// when it is set. What stops the program is also shown to the operator, by its caller. Calls
// whose failure does not matter to the program are only noted for a debugger.
#include <windows.h>

#include <functional>
#include <string>

// The system's text for `code`, without the trailing line break; empty when it has none.
std::wstring SystemErrorText(DWORD code);
// The log line for a failed call: its name, the system's text and the code.
std::wstring Win32FailureText(const wchar_t* call, DWORD code);
// Reports a failed call with the calling thread's last error (read first thing) or `code`;
// answers the line reported.
std::wstring ReportWin32Failure(const wchar_t* call);
std::wstring ReportWin32Failure(const wchar_t* call, DWORD code);
// Where reports go from now on; an empty function keeps them again.
void SetWin32FailureLog(std::function<void(const std::wstring&)> log);
// For calls whose failure changes nothing the program does next (a window's position or text,
// a repaint): a failure leaves one line with the call's name and the last error for a
// debugger, and nothing for the operator.
void Win32Check(bool ok, const wchar_t* call);
