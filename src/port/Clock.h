#pragma once
#include <cstdint>

struct LocalTime {
  int year, month, day, hour, minute, second, millisecond;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Wall clock in milliseconds; only differences are used.
  virtual std::int64_t NowMs() const = 0;
  // Milliseconds since 1970-01-01 UTC: for times other programs compare with their own.
  virtual std::int64_t UnixMs() const = 0;
  virtual LocalTime Local() const = 0;
};
