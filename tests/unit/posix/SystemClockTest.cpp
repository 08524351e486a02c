#include "posix/SystemClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Guards the units and the calendar fields, not speed: milliseconds since 1970 and a local
// time that agrees with the C library's.
TEST(SystemClock, CountsMillisecondsSinceTheEpochAndAgreesWithLocalTime) {
  const SystemClock clock;
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  const std::int64_t ms = clock.NowMs();
  const LocalTime local = clock.Local();
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_GE(ms / 1000, before);
  EXPECT_LE(ms / 1000, after);

  const std::time_t seconds = static_cast<std::time_t>(before);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  EXPECT_EQ(local.year, tm.tm_year + 1900);
  EXPECT_EQ(local.month, tm.tm_mon + 1);
  EXPECT_GE(local.millisecond, 0);
  EXPECT_LT(local.millisecond, 1000);
  EXPECT_GE(local.second, 0);
  EXPECT_LT(local.second, 61);
}

}  // namespace
