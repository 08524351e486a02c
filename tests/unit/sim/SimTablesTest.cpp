#include <cstring>

#include "SimFixture.h"
#include "common/Cp1254.h"
#include "common/Utf.h"

namespace simtest {
namespace {

namespace err = sim::err;

constexpr unsigned char kUntouched = 0xCC;

// The out-value with guard bytes behind it, so a write past the layout shows.
template <std::size_t Size>
struct Guarded {
  alignas(8) unsigned char bytes[Size + 8];
  Guarded() { std::memset(bytes, kUntouched, sizeof bytes); }
  template <typename T>
  T* As() {
    return reinterpret_cast<T*>(bytes);
  }
  bool GuardIntact() const {
    for (std::size_t i = Size; i < sizeof bytes; ++i) {
      if (bytes[i] != kUntouched) return false;
    }
    return true;
  }
  std::int32_t Int32At(std::size_t offset) const {
    std::int32_t value;
    std::memcpy(&value, bytes + offset, 4);
    return value;
  }
};

TEST_F(SimTest, SectionEntryIsWrittenWholeInTheSharedLayout) {
  Guarded<56> out;
  ASSERT_EQ(lib.GetSectionEntry(kId, 3, out.As<SectionEntry>()), 0);
  const char name[] = "TEM\xDDZL\xDDK";
  EXPECT_EQ(std::memcmp(out.bytes, name, sizeof name), 0) << "name and its NUL";
  for (std::size_t i = sizeof name; i < 44; ++i) EXPECT_EQ(out.bytes[i], 0) << "byte " << i;
  EXPECT_EQ(out.Int32At(44), 6);
  for (std::size_t i = 48; i < 56; ++i) EXPECT_EQ(out.bytes[i], 0) << "byte " << i;
  EXPECT_TRUE(out.GuardIntact());
}

TEST_F(SimTest, ScalarOutValuesFillExactlyTheirSize) {
  Pair();
  Guarded<8> rate;
  ASSERT_EQ(lib.GetVatRate(kId, 7, rate.As<double>()), 0);
  EXPECT_EQ(*rate.As<double>(), 0.5);
  EXPECT_TRUE(rate.GuardIntact());

  const int basket = lib.BeginSaleReceipt(kId);
  Guarded<8> subtotal;
  ASSERT_EQ(lib.ReceiptSubtotal(kId, basket, subtotal.As<double>()), 0);
  EXPECT_EQ(*subtotal.As<double>(), 0);
  EXPECT_TRUE(subtotal.GuardIntact());

  Guarded<4> zno;
  Guarded<4> receiptno;
  ASSERT_EQ(lib.GetZNo(kId, basket, zno.As<int>()), 0);
  ASSERT_EQ(lib.GetReceiptNo(kId, basket, receiptno.As<int>()), 0);
  EXPECT_EQ(zno.Int32At(0), 1);
  EXPECT_EQ(receiptno.Int32At(0), 0);
  EXPECT_TRUE(zno.GuardIntact());
  EXPECT_TRUE(receiptno.GuardIntact());
}

TEST_F(SimTest, TablesAnswerWhatTheConfigurationSays) {
  Start("vat 3 = 26\nsection 8 = ÇİÇEK;3");
  double rates[8];
  for (int i = 1; i <= 8; ++i) ASSERT_EQ(lib.GetVatRate(kId, i, &rates[i - 1]), 0);
  EXPECT_EQ(rates[0], 0);
  EXPECT_EQ(rates[2], 26);
  EXPECT_EQ(rates[4], 18);
  SectionEntry entry{};
  ASSERT_EQ(lib.GetSectionEntry(kId, 8, &entry), 0);
  EXPECT_STREQ(entry.name,
               "\xC7\xDD\xC7"
               "EK");
  EXPECT_EQ(entry.vat_index, 3);
}

TEST_F(SimTest, TableNumbersOutsideOneToEightAreRefused) {
  double rate = -1;
  SectionEntry entry{};
  entry.vat_index = -1;
  for (int index : {0, 9, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(lib.GetVatRate(kId, index, &rate), err::kBadIndex);
    EXPECT_EQ(lib.GetSectionEntry(kId, index, &entry), err::kBadIndex);
  }
  EXPECT_EQ(rate, -1);
  EXPECT_EQ(entry.vat_index, -1);
  EXPECT_EQ(lib.GetVatRate(kId, 1, nullptr), err::kMissingArgument);
  EXPECT_EQ(lib.GetSectionEntry(kId, 1, nullptr), err::kMissingArgument);
}

TEST_F(SimTest, ASectionNameOf32BytesRoundTripsWithoutANul) {
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234\xDE";  // 32 bytes, last one Ş
  ASSERT_EQ(name.size(), 32u);
  ASSERT_EQ(lib.SetSectionTable(kId, name, 4, 6), 0);
  Guarded<56> out;
  ASSERT_EQ(lib.GetSectionEntry(kId, 4, out.As<SectionEntry>()), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.bytes), 32), name);
  EXPECT_EQ(out.bytes[32], 0);
  EXPECT_EQ(out.Int32At(44), 6);
  EXPECT_TRUE(out.GuardIntact());
  EXPECT_EQ(Journal().back(),
            "AR_get_section_entry(\"KR5807491359\", 4, out) -> 0 "
            "out={name=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234\\xDE\", vat_index=6}");
}

TEST_F(SimTest, ARefusedSectionChangeKeepsTheOldSection) {
  struct Case {
    const char* name;
    std::string sectionName;
    int section;
    int vatIndex;
    int expected;
  };
  const Case cases[] = {
      {"33 bytes", std::string(33, 'A'), 1, 1, err::kBadSectionName},
      {"empty name", "", 1, 1, err::kBadSectionName},
      {"no VAT selected", "SEBZE", 1, 0, err::kBadVatIndex},
      {"VAT 9", "SEBZE", 1, 9, err::kBadVatIndex},
      {"section 0", "SEBZE", 0, 1, err::kBadIndex},
      {"section 9", "SEBZE", 9, 1, err::kBadIndex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lib.SetSectionTable(kId, c.sectionName, c.section, c.vatIndex), c.expected);
    SectionEntry entry{};
    ASSERT_EQ(lib.GetSectionEntry(kId, 1, &entry), 0);
    EXPECT_STREQ(entry.name, "GIDA");
    EXPECT_EQ(entry.vat_index, 4);
  }
}

TEST_F(SimTest, PaymentTimeoutIsClampedToTheRegistersRange) {
  struct Case {
    const char* config;
    int asked;
    int accepted;
  };
  const Case cases[] = {
      {"", 120, 120},
      {"", 10, 30},
      {"", 960, 900},
      {"", 30, 30},
      {"", -5, 30},
      {"payment_timeout_range = 60 600", 960, 600},
      {"payment_timeout_range = 60 600", 50, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.config) + " asked " + std::to_string(c.asked));
    Start(c.config);
    EXPECT_EQ(lib.SetPaymentTimeout(c.asked), 0);
    EXPECT_EQ(lib.GetPaymentTimeout(), c.accepted);
  }
}

TEST_F(SimTest, PaymentTimeoutStartsAtTheConfiguredValue) {
  EXPECT_EQ(lib.GetPaymentTimeout(), 120);
  Start("payment_timeout = 240");
  EXPECT_EQ(lib.GetPaymentTimeout(), 240);
}

TEST_F(SimTest, SectionsChangeOnlyBeforeTheDaysFirstReceipt) {
  Pair();
  const int basket = lib.BeginSaleReceipt(kId);
  EXPECT_EQ(lib.SetSectionTable(kId, "SEBZE", 1, 2), err::kReceiptOpen);
  TReceiptItem item = Item("Elma", 1, 5, 1);
  ASSERT_EQ(lib.AddItemToBasket(kId, basket, &item), 0);
  ASSERT_EQ(lib.PrintReceiptProductItems(kId, basket), 0);
  ASSERT_EQ(lib.PaymentItem(kId, "NAKIT", 1, 5, basket), 0);
  ASSERT_EQ(lib.DestroyBasket(kId, basket), 0);
  EXPECT_EQ(lib.SetSectionTable(kId, "SEBZE", 1, 2), err::kZReportRequired);
  ASSERT_EQ(lib.LoginAdmin(kId, 1234), 0);
  ASSERT_EQ(lib.PrintDailyZReport(kId), 0);
  EXPECT_EQ(lib.SetSectionTable(kId, "SEBZE", 1, 2), 0);
  SectionEntry entry{};
  ASSERT_EQ(lib.GetSectionEntry(kId, 1, &entry), 0);
  EXPECT_STREQ(entry.name, "SEBZE");
  EXPECT_EQ(entry.vat_index, 2);
}

}  // namespace
}  // namespace simtest
