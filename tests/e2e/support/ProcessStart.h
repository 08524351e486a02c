#pragma once
// Starting another program from the tests. Under Wine on a loaded machine a new process now and
// then dies in its loader before it runs a line of its own, and CreateProcessW says
// ERROR_INTERNAL_ERROR. That is the test machine, not the program under test: the start is tried
// again a few times (kStartAttempts, kStartRetryMs), with a note on standard error each time.
#include <windows.h>

#include <string>

// CreateProcessW with these arguments; the command line is copied for every attempt. 0 once the
// process runs (its handles in *process, for the caller to close), else the last attempt's error.
DWORD StartProcess(const wchar_t* application, const std::wstring& commandLine, BOOL inheritHandles, DWORD flags,
                   void* environment, const wchar_t* folder, const STARTUPINFOW& startup,
                   PROCESS_INFORMATION* process);
