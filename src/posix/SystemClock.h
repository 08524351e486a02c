#pragma once
// The real wall clock and local time on Linux.
#include "port/Clock.h"

class SystemClock : public Clock {
 public:
  std::int64_t NowMs() const override;
  std::int64_t UnixMs() const override;
  LocalTime Local() const override;
};
