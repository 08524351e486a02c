#pragma once
// One run of nilo-check.exe (or any console program) with its output caught in a file.
#include <windows.h>

#include <optional>
#include <string>

struct CheckerRun {
  DWORD status = 0;
  std::string out;  // standard output and standard error, as written (UTF-8)
};

// Runs `exe` with `arguments`, its standard output and error going to a file of its own in
// `scratchFolder` (read, then removed), and waits at most `timeoutMs`; a program still running
// then is ended. nullopt, with the reason in *error, when it could not start or did not end.
std::optional<CheckerRun> RunChecker(const std::wstring& exe, const std::wstring& arguments,
                                     const std::wstring& scratchFolder, DWORD timeoutMs, std::wstring* error);
