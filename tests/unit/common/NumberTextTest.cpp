#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

#include "common/Utf.h"
#include "posix/FixedRegional.h"

namespace {

const FixedRegional kTurkish = FixedRegional::Turkish();
const FixedRegional kEnglish = FixedRegional::English();

struct FormatCase {
  double value;
  const char* turkish;
  const char* english;
};

void ExpectFormats(std::u16string (*format)(double, const Regional&),
                   std::initializer_list<FormatCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.value);
    EXPECT_EQ(Utf16ToUtf8(format(c.value, kTurkish)), c.turkish);
    EXPECT_EQ(Utf16ToUtf8(format(c.value, kEnglish)), c.english);
  }
}

TEST(NumberText, AmountTextHasGroupingAndExactlyTwoDecimals) {
  ExpectFormats(AmountText, {
      {0, "0,00", "0.00"},
      {-0.0, "0,00", "0.00"},
      {1234.5, "1.234,50", "1,234.50"},
      {-0.5, "-0,50", "-0.50"},
      {100, "100,00", "100.00"},
      {999.99, "999,99", "999.99"},
      {1000, "1.000,00", "1,000.00"},
      {-1234567.891, "-1.234.567,89", "-1,234,567.89"},
      {123456789012345678.0, "123.456.789.012.345.680,00", "123,456,789,012,345,680.00"},
  });
}

TEST(NumberText, AmountTextRoundsThePrintedDecimalHalfAwayFromZero) {
  ExpectFormats(AmountText, {
      {0.125, "0,13", "0.13"},            // an exact half
      {-0.125, "-0,13", "-0.13"},
      {0.005, "0,01", "0.01"},             // 0.005 is stored a hair above the half
      {2.675, "2,67", "2.67"},            // stored as 2.67499999...
      {1.005, "1,00", "1.00"},            // stored as 1.00499999...
      {999.995, "1.000,00", "1,000.00"},  // carry into a new group
      {9.999, "10,00", "10.00"},
      {-0.001, "0,00", "0.00"},           // no "-0,00"
      {0.0004, "0,00", "0.00"},
      {1e-300, "0,00", "0.00"},
  });
}

TEST(NumberText, AmountTextOfHugeAndNonFiniteValuesStaysReadable) {
  ExpectFormats(AmountText, {
      {1e18, "1E18", "1E18"},
      {-2.5e20, "-2,5E20", "-2.5E20"},
      {std::numeric_limits<double>::infinity(), "INF", "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF", "-INF"},
      {std::nan(""), "NAN", "NAN"},
  });
}

TEST(NumberText, RateTextIsTheShortestGeneralForm) {
  ExpectFormats(RateText, {
      {18, "18", "18"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {0.5, "0,5", "0.5"},
      {18.25, "18,25", "18.25"},
      {-7.5, "-7,5", "-7.5"},
      {0.1, "0,1", "0.1"},
      {0.1 + 0.2, "0,3", "0.3"},
      {1.0 / 3, "0,333333333333333", "0.333333333333333"},
      {2.0 / 3, "0,666666666666667", "0.666666666666667"},
      {1000000, "1000000", "1000000"},
      {123456789012345, "123456789012345", "123456789012345"},
      {0.00001, "0,00001", "0.00001"},
  });
}

TEST(NumberText, RateTextTakesExponentFormOutsideFifteenDigits) {
  ExpectFormats(RateText, {
      {1e20, "1E20", "1E20"},
      {1e15, "1E15", "1E15"},
      {1234567890123456, "1,23456789012346E15", "1.23456789012346E15"},
      {999999999999999.9, "1E15", "1E15"},
      {0.000001, "1E-6", "1E-6"},
      {-1.5e-6, "-1,5E-6", "-1.5E-6"},
      {std::numeric_limits<double>::infinity(), "INF", "INF"},
  });
}

TEST(NumberText, ParseInt32AcceptsOnlyPlainDecimalIntegersInRange) {
  struct Case {
    std::u16string text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {u"0", 0},
      {u"120", 120},
      {u"-1", -1},
      {u"+5", 5},
      {u"-0", 0},
      {u"007", 7},
      {u"   30", 30},
      {u"2147483647", 2147483647},
      {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {u"2147483648", std::nullopt},
      {u"-2147483649", std::nullopt},
      {u"99999999999999999999999", std::nullopt},
      {u"", std::nullopt},
      {u" ", std::nullopt},
      {u"-", std::nullopt},
      {u"+", std::nullopt},
      {u"--1", std::nullopt},
      {u"- 1", std::nullopt},
      {u"30 ", std::nullopt},
      {u"3 0", std::nullopt},
      {u"\t30", std::nullopt},
      {u"\u00A030", std::nullopt},
      {u"$1F", std::nullopt},
      {u"0x1F", std::nullopt},
      {u"1.000", std::nullopt},
      {u"1,5", std::nullopt},
      {u"1e3", std::nullopt},
      {u"\u0661\u0662", std::nullopt},  // digits of another script
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    EXPECT_EQ(ParseInt32(c.text), c.value);
  }
}

TEST(NumberText, IntTextCoversTheWholeRange) {
  EXPECT_EQ(IntText(0), u"0");
  EXPECT_EQ(IntText(-951753), u"-951753");
  EXPECT_EQ(IntText(std::numeric_limits<std::int64_t>::max()), u"9223372036854775807");
  EXPECT_EQ(IntText(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
}

}  // namespace
