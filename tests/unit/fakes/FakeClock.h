#pragma once
// A clock that moves only when a test says so. Local time is set separately from the
// millisecond counter, since the program uses one for intervals and the other for names.
#include "port/Clock.h"

class FakeClock : public Clock {
 public:
  explicit FakeClock(std::int64_t nowMs = 0) : now_(nowMs) {}

  std::int64_t NowMs() const override { return now_; }
  LocalTime Local() const override { return local_; }

  void SetNowMs(std::int64_t ms) { now_ = ms; }
  void Advance(std::int64_t ms) { now_ += ms; }
  void SetLocal(const LocalTime& t) { local_ = t; }

 private:
  std::int64_t now_;
  LocalTime local_{2024, 1, 2, 3, 4, 5, 6};
};
