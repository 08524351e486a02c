#pragma once
// The one net under every window handler: an exception escaping a handler must not cross the
// window procedure (that ends the program). It is logged, shown in one error box, and the
// program goes on with the next message.
#include <exception>
#include <string>
#include <string_view>

class View;

class HandlerSafetyNet {
 public:
  explicit HandlerSafetyNet(View& view) : view_(view) {}

  // Runs handler; false when it ended with an exception (then reported).
  template <class Handler>
  bool Run(Handler&& handler) noexcept {
    try {
      handler();
      return true;
    } catch (const std::exception& e) {
      Report(e.what());
    } catch (...) {
      Report({});
    }
    return false;
  }

 private:
  // Logs every failure; a failure while the box of an earlier one is up (its modal loop runs
  // handlers too, the timer among them) is only logged, so boxes never pile up.
  void Report(std::string_view detail) noexcept;

  View& view_;
  bool boxShown_ = false;
};
