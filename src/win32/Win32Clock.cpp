#include "win32/Win32Clock.h"

#include <windows.h>

std::int64_t Win32Clock::NowMs() const {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER ticks{};
  ticks.LowPart = now.dwLowDateTime;
  ticks.HighPart = now.dwHighDateTime;
  return static_cast<std::int64_t>(ticks.QuadPart / 10000);  // 100 ns units
}

std::int64_t Win32Clock::UnixMs() const {
  // FILETIME counts from 1601-01-01; 11644473600 s lie between that and 1970-01-01.
  constexpr std::int64_t kEpochDifferenceMs = 11644473600000;
  return NowMs() - kEpochDifferenceMs;
}

LocalTime Win32Clock::Local() const {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}
