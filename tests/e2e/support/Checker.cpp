#include "support/Checker.h"

#include "support/Files.h"
#include "support/ProcessStart.h"
#include "support/Timing.h"

std::optional<CheckerRun> RunChecker(const std::wstring& exe, const std::wstring& arguments,
                                     const std::wstring& scratchFolder, DWORD timeoutMs, std::wstring* error) {
  static int runs = 0;
  std::wstring outPath = scratchFolder;
  if (!outPath.empty() && outPath.back() != L'\\') outPath += L'\\';
  outPath += L"checker-out-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++runs) + L".txt";
  // The child writes through an inherited handle; ours is closed once it has it.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    *error = L"cannot create " + outPath + L": Windows error " + std::to_wstring(GetLastError());
    return std::nullopt;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = out;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  const DWORD failure =
      StartProcess(nullptr, L"\"" + exe + L"\" " + arguments, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, startup, &process);
  CloseHandle(out);
  if (failure != 0) {
    *error = L"cannot start " + exe + L": CreateProcessW failed with " + std::to_wstring(failure);
    DeleteFileW(outPath.c_str());
    return std::nullopt;
  }
  const bool ended = WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0;
  if (!ended) {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, kExitTimeoutMs);
  }
  CheckerRun run;
  GetExitCodeProcess(process.hProcess, &run.status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  run.out = ReadBytes(outPath).value_or("");
  DeleteFileW(outPath.c_str());
  if (!ended) {
    *error = exe + L" did not end in " + std::to_wstring(timeoutMs / 1000) + L" s";
    return std::nullopt;
  }
  return run;
}
