#pragma once
// A clock that moves only when a test says so. Local time is set separately from the
// millisecond counter, since the program uses one for intervals and the other for names.
#include "port/Clock.h"

class FakeClock : public Clock {
 public:
  explicit FakeClock(std::int64_t nowMs = 0) : now_(nowMs) {}

  // With a step set, every reading moves the clock on by it: work that takes time.
  std::int64_t NowMs() const override { return now_ += stepMs_; }
  LocalTime Local() const override { return local_; }
  // Moves with the millisecond counter (without its step).
  std::int64_t UnixMs() const override { return now_ + unixOffset_; }

  void SetNowMs(std::int64_t ms) { now_ = ms; }
  void Advance(std::int64_t ms) { now_ += ms; }
  void SetLocal(const LocalTime& t) { local_ = t; }
  void StepOnEachReading(std::int64_t ms) { stepMs_ = ms; }
  void SetUnixMs(std::int64_t ms) { unixOffset_ = ms - now_; }

 private:
  mutable std::int64_t now_;
  std::int64_t stepMs_ = 0;
  std::int64_t unixOffset_ = 1704164645000;  // 2024-01-02 03:04:05 UTC at 0
  LocalTime local_{2024, 1, 2, 3, 4, 5, 6};
};
