#pragma once
// Busy and the poll timer are set for the length of an operation and restored on every way
// out of it, an exception included: afterwards the program polls and can close.
#include <utility>

#include "app/Flags.h"

struct AppContext;

// Busy while it lives; as it was before once it goes.
class BusyScope {
 public:
  explicit BusyScope(Flags& flags) : flags_(flags), was_(flags.Busy) { flags.Busy = true; }
  ~BusyScope() {
    if (!kept_) flags_.Busy = was_;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  // The process ends here: nothing is given back.
  void Keep() { kept_ = true; }

 private:
  Flags& flags_;
  bool was_;
  bool kept_ = false;
};

// Switches the poll timer on. A timer the system would not start is said once in the log and
// the status file and tried again by RetryPolling. Nothing thrown leaves it.
void StartPolling(AppContext& ctx) noexcept;
// A few times a minute: a poll timer the system would not start is tried again.
void RetryPolling(AppContext& ctx) noexcept;

// The poll timer on once it goes, however the scope is left.
class PollWhenDone {
 public:
  explicit PollWhenDone(AppContext& ctx) : ctx_(ctx) {}
  ~PollWhenDone() {
    if (!kept_) StartPolling(ctx_);
  }
  PollWhenDone(const PollWhenDone&) = delete;
  PollWhenDone& operator=(const PollWhenDone&) = delete;
  // The process ends here: the timer stays off.
  void Keep() { kept_ = true; }

 private:
  AppContext& ctx_;
  bool kept_ = false;
};

// The poll timer off while it lives, on again once it goes.
class PollPause : public PollWhenDone {
 public:
  explicit PollPause(AppContext& ctx);
};

// Runs a step once the scope is left, however it is left; what the step throws stays here.
template <class Step>
class OnScopeExit {
 public:
  explicit OnScopeExit(Step step) : step_(std::move(step)) {}
  ~OnScopeExit() {
    try {
      step_();
    } catch (...) {
    }
  }
  OnScopeExit(const OnScopeExit&) = delete;
  OnScopeExit& operator=(const OnScopeExit&) = delete;

 private:
  Step step_;
};
