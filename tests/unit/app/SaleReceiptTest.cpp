#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/Utf.h"
#include "app/sale/SaleReceipt.h"
#include "app/sale/ExchangeFolder.h"
#include "fakes/AppHarness.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Fixture(const std::string& name) {
  return ReadAll(std::string(NILO_FIXTURES_DIR) + "/sale/" + name);
}

std::string Example(const std::string& name) {
  return ReadAll(std::string(NILO_FIXTURES_DIR) + "/../../examples/" + name);
}

TEST(SaleReceipt, BasicLayoutPrintsNetPricesAndAnswersWithDone) {
  AppHarness app("zno = 12\nreceiptno = 40");
  app.PutDataFile(u"s1.done", "stale");
  app.PutDataFile(u"s1.xml", Fixture("example.xml"));
  app.road.ProcessNextSale();

  EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
  EXPECT_EQ(app.ReadDataFile(u"s1.done"),
            "ZNo=12\r\nFNo=41\r\nYazd\xFDrma i\xFElemi ba\xFE" "ar\xFDl\xFD...\r\n");
  const auto items = app.Calls("AR_add_item_to_basket");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_NE(items[1].find("{description=\"Peynir\", qty=1, price=25.5, section=2, plu=1"),
            std::string::npos);
  EXPECT_TRUE(app.Calls("AR_receipt_adjustment").empty());
  EXPECT_TRUE(app.Calls("AR_print_info_lines").empty());
  const auto payments = app.Calls("AR_payment_item");
  ASSERT_EQ(payments.size(), 2u);
  EXPECT_NE(payments[0].find("\"K.KARTI\", 3, 20, 0,"), std::string::npos);
  EXPECT_NE(payments[1].find("\"NAKIT\", 1, 10.5, 0,"), std::string::npos);
  EXPECT_TRUE(app.Logged(u"s1.xml açılıyor..."));
  EXPECT_TRUE(app.Logged(u"2,00 x Ekmek"));
  EXPECT_TRUE(app.Logged(u"ARA TOPLAM 30,50"));
  EXPECT_TRUE(app.Logged(u"K.KARTI (Banka A)20,00"));
  EXPECT_TRUE(app.Logged(u"NAKİT 10,50"));
  EXPECT_EQ(app.view.balloonText, u"41 numaralı fiş, cihaza başarı ile iletildi...");
  EXPECT_FALSE(app.ctx.flags.Busy);
  EXPECT_FALSE(app.ctx.Seen.Contains(u"s1.xml"));
}

TEST(SaleReceipt, DetailedLayoutPrintsGrossPricesAndTheLineDiscount) {
  AppHarness app;
  app.ctx.settings.ReceiptMethod = 1;
  app.PutDataFile(u"s1.xml", Fixture("example.xml"));
  app.road.ProcessNextSale();
  ASSERT_TRUE(app.DataFileExists(u"s1.done"));
  EXPECT_NE(app.Calls("AR_add_item_to_basket")[1].find("price=27,"), std::string::npos);
  const auto adjustments = app.Calls("AR_receipt_adjustment");
  ASSERT_EQ(adjustments.size(), 1u);
  EXPECT_NE(adjustments[0].find("\"Peynir\", 2, 3, 1.5,"), std::string::npos);
  EXPECT_TRUE(app.Logged(u"Peynir (1,50 İndirim)"));
  EXPECT_EQ(app.Calls("AR_print_info_lines")[0].rfind("AR_print_info_lines(\"KR5807491359\", 2, 2, \"URUNLER\")", 0), 0u);
}

TEST(SaleReceipt, ARefusedStepEndsAsFailWithTheSaleUnchangedAndAVoid) {
  const struct {
    const char* name;
    std::string config;
    std::u16string logged;
    size_t payments;
  } cases[] = {
      {"item", "fault AR_add_item_to_basket 2 = -30", u"Stok gönderimi başarızız...", 0},
      {"subtotal", "fault AR_receipt_subtotal 1 = -31", u"ARA TOPLAM 30,50", 0},
      {"payment", "fault AR_payment_item 1 = -32", u"Tahsilat gönderimi başarızız...", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(c.config);
    const std::string sale = Fixture("example.xml");
    app.PutDataFile(u"s1.xml", sale);
    app.road.ProcessNextSale();
    EXPECT_EQ(app.ReadDataFile(u"s1.fail"), sale);
    EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
    EXPECT_FALSE(app.DataFileExists(u"s1.done"));
    EXPECT_EQ(app.Calls("AR_print_receipt_void").size(), 1u);
    EXPECT_EQ(app.Calls("AR_payment_item").size(), c.payments);
    EXPECT_TRUE(app.Logged(c.logged));
    EXPECT_TRUE(app.Logged(u"Sonlandırılıyor..."));
    EXPECT_EQ(app.view.balloonText, u"İşlem fişi iletiminde hata...");
    EXPECT_FALSE(app.ctx.flags.Busy);
  }
}

TEST(SaleReceipt, AnUnreadableFileOnlyVoidsAndKeepsItsBytes) {
  AppHarness app;
  app.PutDataFile(u"bad.xml", "<satis><fistipi>satis</fist");
  app.road.ProcessNextSale();
  EXPECT_EQ(app.ReadDataFile(u"bad.fail"), "<satis><fistipi>satis</fist");
  const auto journal = app.Journal();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].rfind("AR_print_receipt_void(", 0), 0u);
  EXPECT_TRUE(app.Logged(u"Yazdırma işlemi hatalı... (Fiş bilgisi XML datadan okunamadı)"));
  EXPECT_FALSE(app.Logged(u"Sonlandırılıyor..."));
}

// The refusal reason is the line right after the fixed failure line; a sale the register
// refused has no such line.
TEST(SaleReceipt, ARefusedSaleLogsWhyRightAfterTheFailureLine) {
  const struct {
    const char* fixture;
    std::u16string reason;  // empty: no reason line
  } cases[] = {
      {"line_bad_quantity.xml",
       u"Red sebebi: 2. kaydın satis/satirlar/satir/miktar = \"iki\"; beklenen: miktar sayı olarak, ondalık "
       u"ayırıcı nokta (örnek 2 ya da 0.5); -1 olamaz"},
      {"invoice_no_date.xml", u"Red sebebi: satis/tarih öğesi yok; beklenen: faturada boş olmayan bir tarih"},
      {"no_type.xml",
       u"Red sebebi: satis/fistipi öğesi boş; beklenen: boş olmayan fiş tipi: \"satis\" ya da \"fatura\""},
      {"example.xml", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    AppHarness app("result AR_payment_item = -20");
    app.PutDataFile(u"s1.xml", Fixture(c.fixture));
    app.road.ProcessNextSale();
    const auto& log = app.view.log;
    const auto failure = std::find_if(log.begin(), log.end(), [](const std::u16string& line) {
      return line.rfind(u"Yazdırma işlemi hatalı... ", 0) == 0;
    });
    ASSERT_NE(failure, log.end());
    ASSERT_NE(failure + 1, log.end());
    if (c.reason.empty()) {
      EXPECT_EQ(failure[1], u"---------------------");
    } else {
      EXPECT_EQ(Utf16ToUtf8(failure[1]), Utf16ToUtf8(c.reason));
    }
  }
}

TEST(SaleReceipt, FilesPresentAtStartAreNeverPickedAndNewOnesOnePerTick) {
  AppHarness app;
  app.PutDataFile(u"old.xml", Fixture("example.xml"));
  ExchangeFolder().MarkPresentSaleFilesSeen(app.ctx);
  app.PutDataFile(u"a.xml", Fixture("example.xml"));
  app.PutDataFile(u"b.xml", Fixture("example.xml"));
  app.road.ProcessNextSale();
  EXPECT_TRUE(app.DataFileExists(u"a.done"));
  EXPECT_TRUE(app.DataFileExists(u"b.xml"));
  app.road.ProcessNextSale();
  EXPECT_TRUE(app.DataFileExists(u"b.done"));
  app.road.ProcessNextSale();
  EXPECT_TRUE(app.DataFileExists(u"old.xml"));
  EXPECT_EQ(app.Calls("AR_begin_sale_receipt").size(), 2u);
}

}  // namespace

namespace {

TEST(SaleReceipt, TheShippedExamplesEndAsExpectedInTheDetailedLayout) {
  const struct {
    std::string file;
    std::u16string result;
  } cases[] = {{"01-plain-sale.xml", u"01-plain-sale.done"},
               {"02-invoice.xml", u"02-invoice.done"},
               {"03-detailed-discounts.xml", u"03-detailed-discounts.done"},
               {"04-refused-no-payment.xml", u"04-refused-no-payment.fail"}};
  AppHarness app;
  app.ctx.settings.ReceiptMethod = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string bytes = Example(c.file);
    ASSERT_FALSE(bytes.empty());
    app.PutDataFile(Utf8ToUtf16(c.file), bytes);
    app.road.ProcessNextSale();
    EXPECT_TRUE(app.DataFileExists(c.result));
  }
  EXPECT_EQ(app.Calls("AR_bill_info_receipt").size(), 1u);
  EXPECT_EQ(app.Calls("AR_receipt_adjustment").size(), 4u);  // example line, two lines, receipt
}

}  // namespace

namespace {

TEST(SaleReceipt, AnInvoiceNumberTheRegisterCannotTakeEndsTheSaleAsFailed) {
  for (const char* number : {"ABC", "A9999999999"}) {
    SCOPED_TRACE(number);
    AppHarness app;
    std::string sale = Fixture("invoice_ok.xml");
    const std::string from = "<faturatipi>1</faturatipi>";
    const std::string kind0 = "<faturatipi>0</faturatipi>";
    sale.replace(sale.find(from), from.size(), kind0);
    sale.replace(sale.find("ABC000123"), 9, number);
    app.PutDataFile(u"f1.xml", sale);
    app.road.ProcessNextSale();
    EXPECT_EQ(app.ReadDataFile(u"f1.fail"), sale);
    EXPECT_TRUE(app.Calls("AR_bill_info_receipt").empty());
    EXPECT_TRUE(app.Calls("AR_add_item_to_basket").empty());
    EXPECT_EQ(app.Calls("AR_destroy_basket").size(), 1u);
    EXPECT_EQ(app.Calls("AR_print_receipt_void").size(), 1u);
    EXPECT_TRUE(app.Logged(u"Yazdırma işlemi hatalı... (Fatura numarası geçersiz)"));
    EXPECT_FALSE(app.ctx.flags.Busy);
  }
}

TEST(SaleReceipt, InvoiceKindsSendTheirInformation) {
  const struct {
    const char* kind;
    const char* function;
  } cases[] = {{"0", "AR_bill_info_receipt(\"KR5807491359\", \"12345678901\", \"ABC\", 123)"},
               {"1", "AR_ebill_info_receipt(\"KR5807491359\", \"12345678901\", 1)"},
               {"2", "AR_earchive_info_receipt(\"KR5807491359\", \"12345678901\", 1)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    AppHarness app;
    std::string sale = Fixture("invoice_ok.xml");
    sale.replace(sale.find("<faturatipi>1<"), 14, std::string("<faturatipi>") + c.kind + "<");
    app.PutDataFile(u"f1.xml", sale);
    app.road.ProcessNextSale();
    EXPECT_TRUE(app.DataFileExists(u"f1.done"));
    bool found = false;
    for (const auto& line : app.Journal()) found = found || line.rfind(c.function, 0) == 0;
    EXPECT_TRUE(found);
  }
}

}  // namespace
