#include "support/ProcessStart.h"

#include <cstdio>

#include "support/Files.h"
#include "support/Timing.h"

DWORD StartProcess(const wchar_t* application, const std::wstring& commandLine, BOOL inheritHandles, DWORD flags,
                   void* environment, const wchar_t* folder, const STARTUPINFOW& startup,
                   PROCESS_INFORMATION* process) {
  DWORD failure = 0;
  for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
    std::wstring line = commandLine;  // CreateProcessW may write into it
    STARTUPINFOW si = startup;
    *process = {};
    if (CreateProcessW(application, line.data(), nullptr, nullptr, inheritHandles, flags, environment, folder, &si,
                       process))
      return 0;
    failure = GetLastError();
    *process = {};
    if (failure != ERROR_INTERNAL_ERROR) break;
    std::fprintf(stderr, "note: CreateProcessW failed with %lu for %s (attempt %d of %d)\n",
                 static_cast<unsigned long>(failure), Narrow(commandLine).c_str(), attempt, kStartAttempts);
    if (attempt < kStartAttempts) Sleep(kStartRetryMs);
  }
  return failure == 0 ? ERROR_INTERNAL_ERROR : failure;
}
