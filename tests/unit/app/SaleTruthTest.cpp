// The answer to a sale is what the register did: every call of the sale road refused or its
// answer lost, for each payment shape; a register that stops answering; an answer file that
// cannot be written; a program that ended in the middle of a sale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/sale/ExchangeFolder.h"
#include "app/sale/SaleAnswer.h"
#include "app/sale/SaleErrors.h"
#include "app/sale/SaleReceipt.h"
#include "app/sale/SaleRecordFile.h"
#include "common/Utf.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

// The detailed example: 2 x 2.50 + 27.00 - 1.50 line discount = 30.50; card 20 and cash.
struct Shape {
  const char* name;
  std::string sale;
  bool printed;  // with no fault
};

std::vector<Shape> Shapes() {
  const std::string exact = SaleFixture("example.xml");
  return {
      {"exact", exact, true},
      {"below", Replaced(exact, "<nakit>10.50</nakit>", "<nakit>5</nakit>"), false},
      {"above, open account refused",
       Replaced(exact, "<acik>0</acik>", "<acik>3</acik>"), true},
  };
}

constexpr char kConfig[] = "zno = 7\nreceiptno = 40\n";

AppHarness& Detailed(AppHarness& app) {
  app.ctx.settings.ReceiptMethod = 1;
  app.ctx.settings.FooterNote = u"Teşekkürler";
  return app;
}

// (function, n-th call) for every call a clean sale of this shape sends.
std::vector<std::pair<std::string, int>> RoadCalls(const Shape& shape) {
  AppHarness app(kConfig);
  Detailed(app).PutDataFile(u"s1.xml", shape.sale);
  app.road.ProcessNextSale();
  std::map<std::string, int> counts;
  std::vector<std::pair<std::string, int>> calls;
  for (const std::string& line : app.Journal()) {
    const std::string name = line.substr(0, line.find('('));
    calls.emplace_back(name, ++counts[name]);
  }
  return calls;
}

// Whether one fault leaves the register with a completed receipt: a checked step refused or
// lost stops the road before the payments are complete; a lost payment was still taken.
bool PrintedDespite(const Shape& shape, const std::string& fn, int n, bool lost) {
  if (!shape.printed) return false;
  if (fn == "AR_begin_sale_receipt" || fn == "AR_add_item_to_basket" ||
      fn == "AR_print_receipt_product_items" || fn == "AR_receipt_adjustment" ||
      fn == "AR_print_pharmacy_item") {
    return false;
  }
  if (fn == "AR_receipt_subtotal") return n != 1;  // only the first one is checked
  if (fn == "AR_destroy_basket") return lost;
  // Card 20, then cash 10.50: without the cash the total is not covered.
  if (fn == "AR_payment_item") return lost ? n != 1 : n > 2;
  return true;  // info lines, paper feed, the numbers (asked again)
}

TEST(SaleTruth, EveryCallRefusedOrLostGivesTheAnswerTheRegisterBacksAndTheNextSalePrints) {
  for (const Shape& shape : Shapes()) {
    const auto calls = RoadCalls(shape);
    ASSERT_GT(calls.size(), 15u);
    for (const auto& [fn, n] : calls) {
      for (const bool lost : {false, true}) {
        SCOPED_TRACE(std::string(shape.name) + ": " + fn + " " + std::to_string(n) +
                     (lost ? " lost" : " refused"));
        AppHarness app(std::string(kConfig) + (lost ? "lost " : "fault ") + fn + " " +
                       std::to_string(n) + (lost ? " = -5\n" : " = -77\n"));
        Detailed(app).PutDataFile(u"s1.xml", shape.sale);
        app.road.ProcessNextSale();
        const auto journal = app.Journal();

        // The register's own word, asked with a fresh cable.
        app.RestartRegister();
        const auto [zno, receiptno] = app.RegisterNumbers();
        const bool printed = receiptno == 41;
        EXPECT_EQ(printed, PrintedDespite(shape, fn, n, lost));
        EXPECT_EQ(zno, 7);
        if (printed) {
          EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
          EXPECT_FALSE(app.DataFileExists(u"s1.fail"));
        } else {
          EXPECT_EQ(app.ReadDataFile(u"s1.fail"), shape.sale);
          EXPECT_FALSE(app.DataFileExists(u"s1.done"));
        }
        EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
        EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
        int begins = 0, voids = 0;
        for (const auto& line : journal) {
          begins += line.rfind("AR_begin_sale_receipt(", 0) == 0;
          voids += line.rfind("AR_print_receipt_void(", 0) == 0;
        }
        EXPECT_EQ(begins, 1);
        EXPECT_EQ(voids, printed ? 0 : 1);
        EXPECT_FALSE(app.ctx.flags.Busy);

        Detailed(app).PutDataFile(u"s2.xml", SaleFixture("example.xml"));
        app.road.ProcessNextSale();
        EXPECT_EQ(app.ReadDataFile(u"s2.done"), DoneFile(7, printed ? 42 : 41));
      }
    }
  }
}

TEST(SaleTruth, TheFailureTextNamesTheRefusalAndACompletedReceiptSaysSoInTheLog) {
  const auto shapes = Shapes();
  AppHarness below;
  Detailed(below).PutDataFile(u"s1.xml", shapes[1].sale);
  below.road.ProcessNextSale();
  EXPECT_TRUE(below.Logged(u"Yazdırma işlemi hatalı... ( Ödemesi tamamlanmayan fiş iptal edildi [-53] )"));

  AppHarness above;
  Detailed(above).PutDataFile(u"s1.xml", shapes[2].sale);
  above.road.ProcessNextSale();
  EXPECT_TRUE(above.Logged(u"Tahsilat gönderimi başarızız..."));
  EXPECT_TRUE(above.Logged(u"Hata alındı, ancak fiş ÖKC'de tamamlandı: ( Fiş tutarı zaten ödendi [-51] )"))
      << "log: " << above.view.log.size();
  EXPECT_EQ(above.view.balloonText, u"1 numaralı fiş, cihaza başarı ile iletildi...");
}

}  // namespace

namespace {

bool Logged(const AppHarness& app, const std::u16string& line, size_t times) {
  return static_cast<size_t>(std::count(app.view.log.begin(), app.view.log.end(), line)) == times;
}

size_t Count(const AppHarness& app, const std::string& fn) { return app.Calls(fn).size(); }

struct SilenceCase {
  const char* name;
  std::string config;
  bool pullCableAfterFirstItem;
  std::string answer;  // file that ends the sale
};

// The register answers nothing for a while: the sale waits, no other sale starts, and the
// answer follows the register's word once it speaks again.
TEST(SaleTruth, WhileTheRegisterCannotBeAskedTheSaleWaitsAndNoOtherStarts) {
  const SilenceCase cases[] = {
      {"cable out after the first item: the receipt is still open", "", true, "s1.fail"},
      {"close and the questions after it lost: the receipt was completed",
       "lost AR_destroy_basket 1 = -5\nlost AR_get_zno 2 = -5\nlost AR_get_zno 3 = -5\n"
       "lost AR_get_zno 4 = -5\n",
       false, "s1.done"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(std::string(kConfig) + c.config);
    app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
    if (c.pullCableAfterFirstItem) app.view.onProcessMessages = [&app] { app.SetCable(false); };
    app.road.ProcessNextSale();
    app.view.onProcessMessages = nullptr;
    const std::u16string checking = u"s1.xml satışının sonucu ÖKC ile kontrol ediliyor...";
    EXPECT_TRUE(Logged(app, checking, 1));
    EXPECT_EQ(app.view.balloonText, checking);
    EXPECT_TRUE(app.DataFileExists(u"s1.xml"));
    EXPECT_FALSE(app.DataFileExists(u"s1.done") || app.DataFileExists(u"s1.fail"));
    EXPECT_TRUE(app.DataFileExists(kSaleRecordName));
    EXPECT_FALSE(app.ctx.flags.Busy);

    app.PutDataFile(u"s2.xml", SaleFixture("example.xml"));
    app.SetCable(false);
    for (int tick = 0; tick < 3; ++tick) app.road.ProcessNextSale();
    EXPECT_EQ(Count(app, "AR_begin_sale_receipt"), 1u) << "another sale started";
    EXPECT_TRUE(app.DataFileExists(u"s2.xml"));

    app.SetCable(true);
    app.road.ProcessNextSale();
    EXPECT_TRUE(app.DataFileExists(Utf8ToUtf16(c.answer)));
    EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
    EXPECT_TRUE(Logged(app, checking, 1)) << "said once only";
    if (c.answer == "s1.done") EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
    app.road.ProcessNextSale();
    EXPECT_EQ(app.ReadDataFile(u"s2.done"), DoneFile(7, c.answer == "s1.done" ? 42 : 41));
    EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
  }
}

TEST(SaleTruth, AnAnswerThatCannotBeWrittenKeepsTheSaleAndIsWrittenLaterWithoutPrintingAgain) {
  AppHarness app(kConfig);
  // A folder by the answer's name: the answer cannot be written while it is there.
  std::filesystem::create_directory(app.temp.NativePath() + "/KASA1.kasiyer/s1.done");
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.road.ProcessNextSale();
  const std::u16string notWritten = u"Fiş yazdırıldı, ancak cevap dosyası yazılamadı (tekrar denenecek): " +
                                    app.ctx.DataPath(u"s1.done");
  EXPECT_TRUE(Logged(app, notWritten, 1));
  EXPECT_TRUE(app.DataFileExists(u"s1.xml"));
  EXPECT_FALSE(app.Logged(u"Yazdırma işlemi hatalı... ( İşlem başarılı [0] )"));
  app.road.ProcessNextSale();
  app.road.ProcessNextSale();
  EXPECT_EQ(Count(app, "AR_begin_sale_receipt"), 1u);
  EXPECT_TRUE(Logged(app, notWritten, 1));

  // A restart meanwhile: the sale file counts as present at start and is not printed.
  app.ctx.InFlight = {};
  app.ctx.Seen = {};
  ExchangeFolder().MarkPresentSaleFilesSeen(app.ctx);
  LoadSaleRecord(app.ctx);
  std::filesystem::remove(app.temp.NativePath() + "/KASA1.kasiyer/s1.done");
  app.road.ProcessNextSale();
  EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
  EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
  EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
  EXPECT_TRUE(app.Logged(u"Cevap dosyası yazıldı: " + app.ctx.DataPath(u"s1.done")));
  app.road.ProcessNextSale();
  EXPECT_EQ(Count(app, "AR_begin_sale_receipt"), 1u);
}

struct CrashCase {
  const char* name;
  // What the run that ended left: the record, and the register's receipt.
  std::function<void(AppHarness&)> leave;
  std::string answer;
  std::u16string why;
  std::string doneBytes = DoneFile(7, 41);  // what s1.done holds afterwards
};

// The program ended in the middle of a sale; the next start settles it after the pairing.
TEST(SaleTruth, ASaleLeftByAnEndedRunIsSettledByTheRegistersNumbers) {
  const auto record = [](AppHarness& app, const std::string& text) {
    app.PutDataFile(kSaleRecordName, text);
  };
  const auto openReceipt = [](AppHarness& app, bool pay) {
    const int basket = app.device.BeginSaleReceipt("KR5807491359");
    TReceiptItem item{};
    std::snprintf(item.description, sizeof item.description, "Su");
    item.qty = 1;
    item.price = 5;
    item.section = 1;
    app.device.AddItemToBasket("KR5807491359", basket, &item);
    app.device.PrintReceiptProductItems("KR5807491359", basket);
    if (pay) {
      app.device.PaymentItem("KR5807491359", "NAKIT", 1, 5, basket);
      app.device.DestroyBasket("KR5807491359", basket);
    }
  };
  const CrashCase cases[] = {
      {"ended right after the opening", [&](AppHarness& a) {
         a.device.BeginSaleReceipt("KR5807491359");
         record(a, "sale\ts1.xml\r\n");
       }, "s1.fail",
       u"Satış fiş açılırken kesilmiş, ÖKC'ye ürün gönderilmemişti; açık fiş iptal ediliyor..."},
      {"ended with the receipt open", [&](AppHarness& a) {
         openReceipt(a, false);
         record(a, "sale\ts1.xml\r\nnumbers\t1\t7\t40\r\n");
       }, "s1.fail", u"Fiş ÖKC'de tamamlanmadı (son fiş no 40)"},
      {"ended after the register completed it", [&](AppHarness& a) {
         openReceipt(a, true);
         record(a, "sale\ts1.xml\r\nnumbers\t1\t7\t40\r\n");
       }, "s1.done", u"Fiş ÖKC'de tamamlanmış: fiş no 41"},
      // The answer given is left as the point-of-sale application may already have read it.
      {"ended after its answer was written", [&](AppHarness& a) {
         openReceipt(a, true);
         a.PutDataFile(u"s1.done", "ZNo=7\r\nFNo=41\r\nalready read\r\n");
         std::filesystem::remove(a.temp.NativePath() + "/KASA1.kasiyer/s1.xml");
         record(a, "sale\ts1.xml\r\nnumbers\t1\t7\t40\r\n");
       }, "s1.done", u"Fiş ÖKC'de tamamlanmış: fiş no 41", "ZNo=7\r\nFNo=41\r\nalready read\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(kConfig);
    app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
    c.leave(app);
    app.RestartRegister();
    const size_t begun = Count(app, "AR_begin_sale_receipt");
    ExchangeFolder().MarkPresentSaleFilesSeen(app.ctx);
    LoadSaleRecord(app.ctx);
    app.road.SettleSaleOnStart();

    EXPECT_TRUE(app.Logged(u"Yarım kalan satış bulundu: s1.xml"));
    EXPECT_TRUE(app.Logged(c.why));
    EXPECT_TRUE(app.DataFileExists(Utf8ToUtf16(c.answer)));
    EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
    EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
    if (c.answer == "s1.done") EXPECT_EQ(app.ReadDataFile(u"s1.done"), c.doneBytes);
    EXPECT_EQ(Count(app, "AR_begin_sale_receipt"), begun) << "nothing printed again";
    EXPECT_FALSE(app.ctx.Seen.Contains(u"s1.xml"));

    const int before = app.RegisterNumbers().second;
    app.PutDataFile(u"s2.xml", SaleFixture("example.xml"));
    app.road.ProcessNextSale();
    EXPECT_EQ(app.ReadDataFile(u"s2.done"), DoneFile(7, before + 1));
  }
}

TEST(SaleTruth, TheLayoutAndFooterOfTheSaleHoldWhenTheSettingsChangeMeanwhile) {
  AppHarness app;
  Detailed(app).PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.view.onProcessMessages = [&app] {
    app.ctx.settings.ReceiptMethod = 0;
    app.ctx.settings.FooterNote = u"Başka";
  };
  app.road.ProcessNextSale();
  const auto items = app.Calls("AR_add_item_to_basket");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_NE(items[1].find("price=27,"), std::string::npos) << items[1];
  EXPECT_EQ(Count(app, "AR_receipt_adjustment"), 1u);
  EXPECT_EQ(app.Calls("AR_print_info_lines").back(),
            "AR_print_info_lines(\"KR5807491359\", 4, 2, \"      Tesekkurler      \") -> 0");
  EXPECT_TRUE(app.DataFileExists(u"s1.done"));
}

// An error of ours in the middle of a sale: the polling goes on and the register decides.
TEST(SaleTruth, AnErrorOfOursMidSaleLeavesTheVerdictToTheRegisterAndNeverStopsThePolling) {
  AppHarness app(kConfig);
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.view.onProcessMessages = [] { throw std::runtime_error("boom"); };
  EXPECT_NO_THROW(app.road.ProcessNextSale());
  EXPECT_FALSE(app.ctx.flags.Busy);
  EXPECT_EQ(app.view.balloonText, u"İşlem fişi iletiminde hata...");
  EXPECT_TRUE(app.DataFileExists(u"s1.xml"));
  // The wrap-up throws too: still nothing escapes.
  EXPECT_NO_THROW(app.road.ProcessNextSale());
  EXPECT_FALSE(app.ctx.flags.Busy);
  EXPECT_EQ(app.ReadDataFile(u"s1.fail"), SaleFixture("example.xml"));
  EXPECT_EQ(Count(app, "AR_print_receipt_void"), 1u);
  app.view.onProcessMessages = nullptr;
  app.PutDataFile(u"s2.xml", SaleFixture("example.xml"));
  app.road.ProcessNextSale();
  EXPECT_EQ(app.ReadDataFile(u"s2.done"), DoneFile(7, 41));
}

}  // namespace
