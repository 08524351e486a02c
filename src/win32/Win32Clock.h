#pragma once
#include "port/Clock.h"

class Win32Clock : public Clock {
 public:
  std::int64_t NowMs() const override;
  std::int64_t UnixMs() const override;
  LocalTime Local() const override;
};
