#include "exchange/SaleRecordsConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/Utf.h"
#include "posix/FixedRegional.h"
#include "exchange/NumberCases.h"

namespace {

const FixedRegional kComma = FixedRegional::Turkish();
const FixedRegional kDot = FixedRegional::English();

TEST(SaleRecordsConversion, RegionalFloatAcceptsOnlyPlainNumbersWithTheGivenSeparator) {
  const struct {
    const char* text;
    char16_t separator;
    std::optional<double> value;
  } cases[] = {
      {"12,5", u',', 12.5},      {"12.5", u'.', 12.5},      {"12.5", u',', std::nullopt},
      {"-3", u',', -3.0},        {"+3", u',', 3.0},         {",5", u',', 0.5},
      {"5,", u',', 5.0},         {"1,5E3", u',', 1500.0},   {"2e-1", u'.', 0.2},
      {"007", u'.', 7.0},        {"", u',', std::nullopt},  {",", u',', std::nullopt},
      {"-", u',', std::nullopt}, {"1,2,3", u',', std::nullopt}, {"1.234,56", u',', std::nullopt},
      {"1 234", u',', std::nullopt}, {" 1", u',', std::nullopt}, {"1e", u',', std::nullopt},
      {"e5", u',', std::nullopt}, {"0x1A", u',', std::nullopt}, {"١٢", u',', std::nullopt},
      {"inf", u'.', std::nullopt}, {"nan", u'.', std::nullopt}, {"1e400", u'.', std::nullopt},
      {"--1", u'.', std::nullopt}, {"1\u00A0", u'.', std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRegionalFloat(Utf8ToUtf16(c.text), c.separator), c.value);
  }
}

TEST(SaleRecordsConversion, DecimalReadsDotsUnderEverySettingAndFallsBackOtherwise) {
  for (const auto& c : kDecimalCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecimalValue(Utf8ToUtf16(c.text), -1, kComma), c.comma);
    EXPECT_EQ(DecimalValue(Utf8ToUtf16(c.text), -1, kDot), c.dot);
  }
}

TEST(SaleRecordsConversion, SmallWholeRoundsHalfToEvenAndKeepsTheMarkerApart) {
  for (const auto& c : kSmallWholeCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SmallWholeValue(Utf8ToUtf16(c.text), -7, kComma), c.comma);
    EXPECT_EQ(SmallWholeValue(Utf8ToUtf16(c.text), -7, kDot), c.dot);
  }
  EXPECT_EQ(NarrowSmallWhole(-1), 255);
  EXPECT_EQ(NarrowSmallWhole(200), 200);
}

TEST(SaleRecordsConversion, IntegerTakesOnlyWholeDecimalNumbersInRange) {
  const struct {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"1", 1},           {"-12", -12},          {"+3", 3},
      {"0012", 12},       {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt}, {"1.5", std::nullopt}, {"1,0", std::nullopt},
      {"", std::nullopt}, {"$1F", std::nullopt}, {"0x1F", std::nullopt}, {"3 ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IntegerValue(Utf8ToUtf16(c.text)), c.value);
  }
}

}  // namespace
