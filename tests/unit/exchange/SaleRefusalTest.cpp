#include <gtest/gtest.h>

#include "common/Utf.h"
#include "exchange/SaleRefusal.h"

namespace {

// The reason is one log line whatever the file holds: no line breaks, no endless text.
TEST(SaleRefusal, TheLogLineNamesTheElementAndStaysOneShortLine) {
  const std::u16string expected(SaleRuleExpectation(SaleRule::LineQuantity));
  const std::u16string longText(100, u'9');
  const struct {
    SaleRefusal refusal;
    std::u16string line;
  } cases[] = {
      {{SaleRule::LineQuantity, u"satis/satirlar/satir/miktar", 3, u"iki", expected},
       u"Red sebebi: 3. kaydın satis/satirlar/satir/miktar = \"iki\"; beklenen: " + expected},
      {{SaleRule::LineQuantity, u"satis/satirlar/satir/miktar", 1, std::nullopt, expected},
       u"Red sebebi: 1. kaydın satis/satirlar/satir/miktar öğesi yok; beklenen: " + expected},
      {{SaleRule::LineQuantity, u"satis/satirlar/satir/miktar", 1, u"", expected},
       u"Red sebebi: 1. kaydın satis/satirlar/satir/miktar öğesi boş; beklenen: " + expected},
      {{SaleRule::LineQuantity, u"satis/satirlar/satir/miktar", 1, u"1\r\n2\t3", expected},
       u"Red sebebi: 1. kaydın satis/satirlar/satir/miktar = \"1  2 3\"; beklenen: " + expected},
      {{SaleRule::LineQuantity, u"satis/satirlar/satir/miktar", 1, longText, expected},
       u"Red sebebi: 1. kaydın satis/satirlar/satir/miktar = \"" + longText.substr(0, 60) + u"...\"; beklenen: " +
           expected},
      // A cut never leaves half of a character outside the basic plane.
      {{SaleRule::LineName, u"satis/satirlar/satir/adi", 1, std::u16string(59, u'a') + u"\U0001F600b", expected},
       u"Red sebebi: 1. kaydın satis/satirlar/satir/adi = \"" + std::u16string(59, u'a') + u"...\"; beklenen: " +
           expected},
      {{SaleRule::NotReadable, u"", 0, u"Premature end\nof data", u"XML"},
       u"Red sebebi: dosya XML olarak okunamadı (Premature end of data); beklenen: XML"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    EXPECT_EQ(Utf16ToUtf8(RefusalLine(c.refusal)), Utf16ToUtf8(c.line));
  }
}

TEST(SaleRefusal, EveryRuleHasANameAndAnExpectation) {
  for (const SaleRule rule : kSaleRules) {
    EXPECT_FALSE(SaleRuleId(rule).empty());
    EXPECT_FALSE(SaleRuleExpectation(rule).empty());
  }
}

}  // namespace
