#pragma once
// Bounded waiting. Every wait in the end-to-end tests has a limit; while waiting, this
// thread's own window messages are dispatched, so a window of the test can answer a
// synchronous send from the program under test.
#include <windows.h>

#include <functional>

// Limits generous enough for a loaded machine; they bound a hang, they measure nothing.
inline constexpr DWORD kStartTimeoutMs = 30000;
inline constexpr DWORD kExitTimeoutMs = 15000;
inline constexpr DWORD kSendTimeoutMs = 10000;
// Pause between repeated exit requests while the program is busy.
inline constexpr DWORD kExitRetryMs = 250;

void PumpMessages();
// True as soon as `done` answers true; false when `timeoutMs` passed first.
bool PollUntil(DWORD timeoutMs, const std::function<bool()>& done);
// Starting a process again when Wine's loader failed under load (StartProcess).
inline constexpr int kStartAttempts = 3;
inline constexpr DWORD kStartRetryMs = 1000;
