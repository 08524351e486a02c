#include "shell/HandlerSafetyNet.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "fakes/FakeView.h"

namespace {

const std::u16string kFailed = u"Beklenmeyen bir hata oluştu, işlem yarıda kaldı; uygulama çalışmaya devam ediyor";

TEST(HandlerSafetyNet, AnEscapingExceptionIsLoggedShownOnceAndTheNextHandlerRuns) {
  struct Case {
    const char* name;
    void (*handler)();
    std::u16string line;
  };
  const Case cases[] = {
      {"standard exception", [] { throw std::runtime_error("vector::_M_range_check"); },
       kFailed + u" (vector::_M_range_check)"},
      {"anything else", [] { throw 42; }, kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeView view;
    HandlerSafetyNet net(view);
    EXPECT_FALSE(net.Run(c.handler));
    EXPECT_EQ(view.log, std::vector<std::u16string>{c.line});
    EXPECT_EQ(view.errors, std::vector<std::u16string>{c.line});

    bool ran = false;
    EXPECT_TRUE(net.Run([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(view.errors.size(), 1u);
  }
}

// The error box runs a modal loop; a timer handler failing inside it again is logged, and no
// second box opens over the first.
class BoxThatDispatches : public FakeView {
 public:
  std::function<void()> whileShown;
  void ErrorBox(const std::u16string& text) override {
    FakeView::ErrorBox(text);
    if (whileShown) whileShown();
  }
};

TEST(HandlerSafetyNet, AFailureWhileTheBoxIsUpIsOnlyLogged) {
  BoxThatDispatches view;
  HandlerSafetyNet net(view);
  view.whileShown = [&] {
    for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(net.Run([] { throw std::logic_error("tick"); }));
  };
  net.Run([] { throw std::logic_error("tick"); });
  EXPECT_EQ(view.log.size(), 4u);
  EXPECT_EQ(view.errors.size(), 1u);

  // Once that box is closed, a new failure shows its own box again.
  view.whileShown = nullptr;
  net.Run([] { throw std::logic_error("later"); });
  EXPECT_EQ(view.errors.size(), 2u);
}

}  // namespace
