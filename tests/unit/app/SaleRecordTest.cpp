#include <gtest/gtest.h>

#include "app/SaleRecord.h"

namespace {

TEST(SaleRecord, RoundTripsTurkishNamesNumbersAndAnswersStillOwed) {
  SaleRecord record;
  record.sale = SaleInFlight{u"Satış 12.a.xml", 7, RegisterNumbers{3, -1}};
  record.answers = {{u"ş1.xml", true, {3, 41}}, {u"b.xml", false, {}}};
  const std::string bytes = SaleRecordBytes(record);
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "sale\tSat\xC4\xB1\xC5\x9F 12.a.xml");
  const SaleRecord back = ParseSaleRecord(bytes);
  ASSERT_TRUE(back.sale.has_value());
  EXPECT_EQ(back.sale->name, u"Satış 12.a.xml");
  EXPECT_EQ(back.sale->handle, 7);
  ASSERT_TRUE(back.sale->before.has_value());
  EXPECT_EQ(back.sale->before->zno, 3);
  EXPECT_EQ(back.sale->before->receiptno, -1);
  EXPECT_EQ(back.answers, record.answers);
}

TEST(SaleRecord, LinesThatCannotBeReadAreLeftOut) {
  const struct {
    const char* name;
    const char* text;
    bool sale;
    bool numbers;
    size_t answers;
  } cases[] = {
      {"numbers without a sale", "numbers\t1\t2\t3\n", false, false, 0},
      {"numbers cut short", "sale\ta.xml\nnumbers\t1\t2", true, false, 0},
      {"a number that is not one", "sale\ta.xml\nnumbers\t1\tx\t3\ndone\tb.xml\t1\t\n", true, false, 0},
      {"unknown and empty lines", "\r\nwhat\tever\nfail\tc.xml\r\nfail\t\n", false, false, 1},
      {"an empty file", "", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SaleRecord record = ParseSaleRecord(c.text);
    EXPECT_EQ(record.sale.has_value(), c.sale);
    EXPECT_EQ(record.sale && record.sale->before.has_value(), c.numbers);
    EXPECT_EQ(record.answers.size(), c.answers);
  }
}

}  // namespace
