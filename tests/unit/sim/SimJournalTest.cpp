#include <stdlib.h>

#include <cstring>
#include <limits>
#include <set>

#include "SimFixture.h"
#include "common/Utf.h"
#include "sim/engine/JournalFormat.h"
#include "sim/engine/SimEnvironment.h"

namespace simtest {
namespace {

namespace err = sim::err;

TEST_F(SimTest, JournalRecordsAShortSaleExactly) {
  Pair();
  const int basket = lib.BeginSaleReceipt(kId);
  ASSERT_EQ(lib.PrintInfoLines(kId, 2, 2, "URUNLER"), 0);
  TReceiptItem item = Item(
      "\xDE"
      "eker \"1\" \\",
      2, 2.5, 2);
  std::snprintf(item.barcode, sizeof item.barcode, "8690");
  ASSERT_EQ(lib.AddItemToBasket(kId, basket, &item), 0);
  ASSERT_EQ(lib.PrintReceiptProductItems(kId, basket), 0);
  ASSERT_EQ(lib.ReceiptAdjustment(kId, "INDIRIM 1", 0.1, basket), 0);
  double subtotal = 0;
  ASSERT_EQ(lib.ReceiptSubtotal(kId, basket, &subtotal), 0);
  ASSERT_EQ(lib.PaymentItem(kId, "NAKIT", 1, 4.9, basket), 0);
  ASSERT_EQ(lib.DestroyBasket(kId, basket), 0);
  int zno = 0;
  int receiptno = 0;
  ASSERT_EQ(lib.GetZNo(kId, basket, &zno), 0);
  ASSERT_EQ(lib.GetReceiptNo(kId, basket, &receiptno), 0);
  lib.StrError(-81);

  const std::vector<std::string> expected = {
      R"(AR_config_add_serial_interface("COM3") -> 0)",
      R"(AR_config_add_device("KR5807491359") -> 0)",
      R"(AR_start_service() -> 0)",
      R"(AR_is_device_paired("KR5807491359") -> 1)",
      R"(AR_begin_sale_receipt("KR5807491359") -> 1)",
      R"(AR_print_info_lines("KR5807491359", 2, 2, "URUNLER") -> 0)",
      R"(AR_add_item_to_basket("KR5807491359", 1, {description="\xDEeker \"1\" \\", qty=2, price=2.5, section=2, plu=1, barcode="8690", sale_unit=0, vat_rate=0}) -> 0)",
      R"(AR_print_receipt_product_items("KR5807491359", 1) -> 0)",
      R"(AR_receipt_adjustment("KR5807491359", "INDIRIM 1", 2, 3, 0.1, 1) -> 0)",
      R"(AR_receipt_subtotal("KR5807491359", 1, out) -> 0 out=4.9)",
      R"(AR_payment_item("KR5807491359", "NAKIT", 1, 4.9, 0, 1) -> 0)",
      R"(AR_destroy_basket("KR5807491359", 1) -> 0)",
      R"(AR_get_zno("KR5807491359", 1, out) -> 0 out=1)",
      R"(AR_get_receiptno("KR5807491359", 1, out) -> 0 out=1)",
      R"(AR_strerror(-81) -> "G\xC3\xBCnl\xC3\xBCk Z raporu daha \xC3\xB6nce al\xC4\xB1nd\xC4\xB1")",
  };
  EXPECT_EQ(Journal(), expected);
}

TEST_F(SimTest, JournalShowsEveryFieldOfTheItemFromItsOwnOffset) {
  const int basket = lib.BeginSaleReceipt(kId);
  TReceiptItem item{};
  std::memcpy(item.description, "ABCDEFGHIJKLMNOPQRSTUVW", 23);
  item.qty = 1.25;
  item.price = 1e-3;
  item.section = 3;
  item.plu = -7;
  std::memcpy(item.barcode, "1234567890123456", 16);  // full field, no NUL
  item.sale_unit = 9;
  item.vat_rate = 18;
  lib.AddItemToBasket(kId, basket, &item);
  EXPECT_EQ(Journal().back(),
            R"(AR_add_item_to_basket("KR5807491359", 1, {description="ABCDEFGHIJKLMNOPQRSTUVW", )"
            R"(qty=1.25, price=0.001, section=3, plu=-7, barcode="1234567890123456", )"
            R"(sale_unit=9, vat_rate=18}) -> 0)");
}

TEST_F(SimTest, JournalNeverHoldsTheAdminPassword) {
  Start("admin_password = 987654");
  EXPECT_EQ(lib.LoginAdmin(kId, 123456), err::kWrongPassword);
  EXPECT_EQ(lib.PrintDailyZReport(kId), err::kWrongPassword);
  EXPECT_EQ(lib.LoginAdmin(kId, 987654), 0);
  EXPECT_EQ(lib.PrintDailyZReport(kId), 0);
  const std::vector<std::string> expected = {
      R"(AR_login_admin("KR5807491359", ***) -> -30)",
      R"(AR_print_daily_Zreport("KR5807491359") -> -30)",
      R"(AR_login_admin("KR5807491359", ***) -> 0)",
      R"(AR_print_daily_Zreport("KR5807491359") -> 0)",
  };
  EXPECT_EQ(Journal(), expected);
  const std::string everything = ReadFile(dir_ / "journal.txt") + Roll();
  for (const char* secret : {"987654", "123456"}) {
    EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
  }
}

TEST_F(SimTest, JournalShowsNullsAndSkippedConfigLines) {
  Start("zno = 2\nflavour = mint\n");
  AR_config_add_device(nullptr);
  AR_get_vat_rate(kId, 1, nullptr);
  AR_get_zno(nullptr, 1, nullptr);
  const std::vector<std::string> expected = {
      R"(# config line 2: unknown key "flavour")",
      R"(AR_config_add_device(NULL) -> -3)",
      R"(AR_get_vat_rate("KR5807491359", 1, NULL) -> -3)",
      R"(AR_get_zno(NULL, 1, NULL) -> -3)",
  };
  EXPECT_EQ(Journal(), expected);
}

TEST_F(SimTest, JournalShowsInjectedResultsWithoutOutValues) {
  Start("fault AR_get_section_entry 1 = -5\nresult AR_get_payment_timeout = -6");
  SectionEntry entry{};
  lib.GetSectionEntry(kId, 2, &entry);
  lib.GetPaymentTimeout();
  lib.SetSectionTable(kId, "ET", 2, 3);
  const std::vector<std::string> expected = {
      R"(AR_get_section_entry("KR5807491359", 2, out) -> -5)",
      R"(AR_get_payment_timeout() -> -6)",
      R"(AR_set_section_table("KR5807491359", "ET", 2, 1, 3, 0, 0) -> 0)",
  };
  EXPECT_EQ(Journal(), expected);
}

TEST(SimJournalFormat, TextsShowEveryByteUnambiguously) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"COM3", R"("COM3")"},
      {"a\"b", R"("a\"b")"},
      {"a\\b", R"("a\\b")"},
      {"\x01\x1F \x7E\x7F", R"("\x01\x1F ~\x7F")"},
      {"\xDD\xFE\xA0", R"("\xDD\xFE\xA0")"},
      {"\\x41", R"("\\x41")"},
  };
  for (const auto& [bytes, quoted] : cases) EXPECT_EQ(sim::QuoteText(bytes), quoted);
  EXPECT_EQ(sim::QuoteCText(nullptr), "NULL");
}

TEST(SimJournalFormat, RealsAreFifteenSignificantDigitsInTheCLocale) {
  const std::pair<double, const char*> cases[] = {
      {18, "18"},
      {0.5, "0.5"},
      {27.35, "27.35"},
      {0.1 + 0.2, "0.3"},
      {1e20, "1e+20"},
      {-2.5, "-2.5"},
      {1e-5, "1e-05"},
      {123456789012345678.0, "1.23456789012346e+17"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(sim::FormatReal(value), text);
}

TEST_F(SimTest, ErrorTextsAreTurkishAndStatic) {
  const int documented[] = {
      err::kInvalidArgument, err::kMissingArgument,    err::kCommunication,
      err::kPortNotFound,    err::kPortAlreadyOpen,    err::kNoSerialInterface,
      err::kInvalidDeviceId, err::kDeviceAlreadyAdded, err::kNoDevice,
      err::kUnknownDevice,   err::kServiceNotStarted,  err::kBadIndex,
      err::kBadVatIndex,     err::kBadSectionName,     err::kZReportRequired,
      err::kWrongPassword,   err::kAdminRequired,      err::kReceiptOpen,
      err::kBadHandle,       err::kReceiptVoided,      err::kNoOpenReceipt,
      err::kBadItem,         err::kBadSection,         err::kBasketEmpty,
      err::kPaymentStarted,  err::kAdjustmentTooLarge, err::kBadAmount,
      err::kBadPaymentType,  err::kAlreadyPaid,        err::kNothingToVoid,
      err::kClosedUnpaid,    err::kZAlreadyTaken,      err::kInternal,
  };
  const std::string generic = AR_strerror(-12345);
  std::set<std::string> seen;
  for (int code : documented) {
    SCOPED_TRACE(code);
    const char* text = AR_strerror(code);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(AR_strerror(code), text) << "the same static text every time";
    EXPECT_NE(text, generic);
    EXPECT_TRUE(seen.insert(text).second) << "texts tell codes apart: " << text;
    EXPECT_EQ(Utf8ToUtf16(text).find(u'\uFFFD'), std::u16string::npos) << "valid UTF-8";
  }
  EXPECT_EQ(lib.StrError(err::kZAlreadyTaken), u"Günlük Z raporu daha önce alındı");
  EXPECT_EQ(lib.StrError(-12345), u"Tanımlanmamış hata");
  EXPECT_EQ(generic.find("12345"), std::string::npos);
  EXPECT_EQ(std::string(AR_strerror(7)), generic);
}

// Environment variables are process-wide: each case sets and clears its own.
TEST_F(SimTest, TheLibraryTakesItsSettingsFromTheEnvironment) {
  struct Case {
    const char* name;
    const char* fileText;  // null: no config file
    bool journalVariable;
    std::string expectedJournal;
    int expectedZno;
  };
  const std::string fromFile = (dir_ / "from-file.txt").string();
  const std::string fromVariable = (dir_ / "from-variable.txt").string();
  const Case cases[] = {
      {"nothing set", nullptr, false, "", 1},
      {"variable only", nullptr, true, fromVariable, 1},
      {"file wins over variable", "zno = 5", true, fromFile, 5},
      {"file without a journal falls back to the variable", "zno = 6\n# journal = x", true,
       fromVariable, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto configPath = dir_ / "sim.cfg";
    std::filesystem::remove(configPath);
    if (c.fileText) {
      std::string text = c.fileText;
      if (c.expectedJournal == fromFile) text += "\njournal = " + fromFile;
      std::ofstream(configPath) << text;
      setenv("NILO_SIM_CONFIG", configPath.c_str(), 1);
    } else {
      unsetenv("NILO_SIM_CONFIG");
    }
    if (c.journalVariable) {
      setenv("NILO_SIM_JOURNAL", fromVariable.c_str(), 1);
    } else {
      unsetenv("NILO_SIM_JOURNAL");
    }
    const sim::SimConfig config = sim::ConfigFromEnvironment();
    EXPECT_EQ(config.journalPath, c.expectedJournal);
    EXPECT_EQ(config.zno, c.expectedZno);
    EXPECT_TRUE(config.notes.empty());
  }
  setenv("NILO_SIM_CONFIG", (dir_ / "missing.cfg").c_str(), 1);
  const sim::SimConfig missing = sim::ConfigFromEnvironment();
  ASSERT_EQ(missing.notes.size(), 1u);
  EXPECT_NE(missing.notes[0].find("not readable"), std::string::npos);
  EXPECT_EQ(missing.zno, 1);
  unsetenv("NILO_SIM_CONFIG");
  unsetenv("NILO_SIM_JOURNAL");
}

}  // namespace
}  // namespace simtest
