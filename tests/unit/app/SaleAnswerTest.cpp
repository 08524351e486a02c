// The answer to a sale on its way to the folder: a file system that cannot tell, a record or
// an answer that cannot be written, a wrap-up that throws, a sale file replaced under its name.
// Whatever happens, every sale file gets exactly one answer and nothing is printed twice.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "app/sale/SaleDecision.h"
#include "app/sale/SaleReceipt.h"
#include "app/sale/SaleRecord.h"
#include "common/Utf.h"
#include "fakes/AppHarness.h"
#include "fakes/OneAnswer.h"
#include "fakes/RegisterHands.h"
#include "fakes/SaleFixtures.h"

namespace {

std::string Below() {
  std::string sale = SaleFixture("example.xml");
  const std::string from = "<nakit>10.50</nakit>";
  sale.replace(sale.find(from), from.size(), "<nakit>5</nakit>");
  return sale;
}

constexpr char kConfig[] = "zno = 7\nreceiptno = 40\n";

size_t Count(const AppHarness& app, const std::string& fn) { return app.Calls(fn).size(); }

void Ticks(AppHarness& app, int n) {
  for (int i = 0; i < n; ++i) app.road.ProcessNextSale();
}

TEST(SaleAnswer, AFileSystemThatCannotTellAtAnyStepLosesNothingAndPrintsNothingTwice) {
  int steps = 0;
  for (const bool paid : {true, false}) {
    const std::string sale = paid ? SaleFixture("example.xml") : Below();
    {
      AppHarness clean(kConfig);
      clean.PutDataFile(u"s1.xml", sale);
      clean.flaky.FailFromCall(INT_MAX);  // counts only
      clean.road.ProcessNextSale();
      steps = clean.flaky.Calls();
    }
    ASSERT_GT(steps, 8);
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE(std::string(paid ? "paid" : "paid below the total") + ", could not tell from call " +
                   std::to_string(step));
      AppHarness app(kConfig);
      app.PutDataFile(u"s1.xml", sale);
      app.flaky.FailFromCall(step);
      Ticks(app, 3);
      // Nothing is decided on what could not be seen.
      EXPECT_FALSE(app.DataFileExists(u"s1.done") && app.DataFileExists(u"s1.xml") &&
                   !app.ctx.InFlight.sale && app.ctx.InFlight.answers.empty())
          << "answered and forgotten while the sale file is still there";
      app.flaky.Heal();
      Ticks(app, 3);
      ExpectOneTrueAnswer(app, sale);
      EXPECT_FALSE(app.ctx.flags.Busy);
      app.PutDataFile(u"s2.xml", SaleFixture("example.xml"));
      Ticks(app, 2);
      const auto [zno, receiptno] = app.RegisterNumbers();
      EXPECT_EQ(app.ReadDataFile(u"s2.done"), DoneFile(zno, receiptno));
    }
  }
}

TEST(SaleAnswer, APathThatCannotBeReadIsNamedOnceWithTheSystemsReason) {
  AppHarness app(kConfig);
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.flaky.FailFromCall(1);
  Ticks(app, 3);
  const std::u16string line = u"Veri klasörüne ulaşılamıyor (tekrar denenecek): " + app.ctx.DataFolder +
                              u"\\ (Aygıt hazır değil)";
  EXPECT_EQ(std::count(app.view.log.begin(), app.view.log.end(), line), 1);
  EXPECT_EQ(Count(app, "AR_begin_sale_receipt"), 0u);
  app.flaky.Heal();
  Ticks(app, 1);
  EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
}

TEST(SaleAnswer, ARecordThatCannotBeWrittenStopsTheSaleBeforeTheRegisterOrBeforeItsItems) {
  const struct {
    const char* name;
    int failingWrite;  // of the record
    size_t begun;      // receipts opened while it failed
    const char* answer;
  } cases[] = {
      {"the first write: nothing reaches the register", 1, 0, nullptr},
      {"the write with the numbers: the receipt is voided", 2, 1, "s1.fail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(kConfig);
    const std::u16string record = app.ctx.DataPath(kSaleRecordName);
    app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
    app.flaky.FailWritesTo(record, c.failingWrite);
    Ticks(app, 1);
    EXPECT_TRUE(app.Logged(u"Satış kaydı veri klasörüne yazılamadı: " + record));
    EXPECT_EQ(Count(app, "AR_begin_sale_receipt"), c.begun);
    EXPECT_EQ(Count(app, "AR_add_item_to_basket"), 0u) << "items sent without the numbers on disk";
    if (c.answer) {
      EXPECT_EQ(app.ReadDataFile(u"s1.fail"), SaleFixture("example.xml"));
      EXPECT_TRUE(app.Logged(u"Yazdırma işlemi hatalı... (Satış kaydı veri klasörüne yazılamadı)"));
      EXPECT_EQ(app.RegisterNumbers().second, 40);
    } else {
      EXPECT_TRUE(app.DataFileExists(u"s1.xml"));
      EXPECT_FALSE(app.DataFileExists(u"s1.done") || app.DataFileExists(u"s1.fail"));
    }
    app.flaky.FailWritesTo(u"", 0);
    app.PutDataFile(u"s2.xml", SaleFixture("example.xml"));
    Ticks(app, 3);
    // The till sells again: s1 first when it was left waiting.
    EXPECT_EQ(app.ReadDataFile(u"s2.done"), DoneFile(7, c.answer ? 41 : 42));
    if (!c.answer) EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
  }
}

TEST(SaleAnswer, AnAnswerOwedIsWrittenLaterAndThePrintedSaleIsNeverVoided) {
  const auto folder = [](AppHarness& a, const char* name) {
    return a.temp.NativePath() + "/KASA1.kasiyer/" + name;
  };
  const struct {
    const char* name;
    std::string sale;
    std::function<void(AppHarness&)> block, unblock;
    bool throwInWrapUp;
    std::u16string owedLine;  // before the path
    std::string answer;
  } cases[] = {
      {"a .done the code page refuses", SaleFixture("example.xml"),
       [](AppHarness& a) { a.codePage.refuseNonAscii = true; },
       [](AppHarness& a) { a.codePage.refuseNonAscii = false; }, false,
       u"Fiş yazdırıldı, ancak cevap dosyası yazılamadı (tekrar denenecek): ", "s1.done"},
      {"a .fail that cannot be made", Below(),
       [&](AppHarness& a) { std::filesystem::create_directory(folder(a, "s1.fail")); },
       [&](AppHarness& a) { std::filesystem::remove(folder(a, "s1.fail")); }, false,
       u"Satış yazdırılmadı, ancak .fail dosyası oluşturulamadı (tekrar denenecek): ", "s1.fail"},
      {"a .done owed and the wrap-up throws", SaleFixture("example.xml"),
       [&](AppHarness& a) {
         std::filesystem::create_directory(folder(a, "s1.done"));
         // Two items pump messages; the third pump is the wrap-up's.
         a.view.onProcessMessages = [&a] {
           if (a.view.processMessagesCalls == 3) throw std::runtime_error("wrap-up");
         };
       },
       [&](AppHarness& a) { std::filesystem::remove(folder(a, "s1.done")); }, true,
       u"Fiş yazdırıldı, ancak cevap dosyası yazılamadı (tekrar denenecek): ", "s1.done"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(kConfig);
    app.PutDataFile(u"s1.xml", c.sale);
    c.block(app);
    Ticks(app, 1);
    app.view.onProcessMessages = nullptr;
    const bool printed = c.answer == "s1.done";
    EXPECT_TRUE(app.Logged(c.owedLine + app.ctx.DataPath(Utf8ToUtf16(c.answer))));
    EXPECT_TRUE(app.DataFileExists(u"s1.xml"));
    EXPECT_FALSE(app.ctx.flags.Busy);
    Ticks(app, 2);
    EXPECT_EQ(Count(app, "AR_print_receipt_void"), printed ? 0u : 1u);
    c.unblock(app);
    Ticks(app, 1);
    EXPECT_EQ(app.ReadDataFile(Utf8ToUtf16(c.answer)), printed ? DoneFile(7, 41) : c.sale);
    EXPECT_FALSE(app.DataFileExists(printed ? u"s1.fail" : u"s1.done"));
    EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
    EXPECT_EQ(Count(app, "AR_begin_sale_receipt"), 1u);
    EXPECT_EQ(Count(app, "AR_print_receipt_void"), printed ? 0u : 1u) << "a printed sale voided";
    EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
  }
}

TEST(SaleAnswer, ANewSaleUnderAReusedNameIsANewSaleAndNeverGetsTheOldAnswer) {
  AppHarness app(kConfig);
  const std::string blocked = app.temp.NativePath() + "/KASA1.kasiyer/s1.done";
  std::filesystem::create_directory(blocked);
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  Ticks(app, 1);
  ASSERT_EQ(app.ctx.InFlight.answers.size(), 1u);
  // The point-of-sale application gives up on it and writes another sale under the name.
  std::filesystem::remove(app.temp.NativePath() + "/KASA1.kasiyer/s1.xml");
  std::string other = SaleFixture("example.xml");
  other.replace(other.find("<toplam>"), 8, "<toplam> ");
  app.PutDataFile(u"s1.xml", other);
  std::filesystem::remove(blocked);
  Ticks(app, 3);
  EXPECT_TRUE(app.Logged(u"s1.xml yerine farklı içerikte yeni bir satış dosyası yazılmış; eski satışın sonucu: fiş "
                         u"çıktı (Z no 7, fiş no 41). Eski satışın cevabı yazılmadı; yeni dosya ayrı bir satış "
                         u"olarak işlenecek."));
  EXPECT_EQ(Count(app, "AR_begin_sale_receipt"), 2u);
  EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 42)) << "the new sale's own answer";
  EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
  EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
}

// A power cut right after an answer must not lose the lines that decided it: every .done and
// every reason file (written just before its .fail) appears only once the log lines before it
// are on the disk.
TEST(SaleAnswer, EveryAnswerAppearsOnlyAfterTheLinesThatDecidedItAreOnTheDisk) {
  const std::string sale = SaleFixture("example.xml");
  using Record = std::function<std::string(AppHarness&)>;  // the last run's, settled at start
  const Record none = [](AppHarness&) { return std::string(); };
  const Record onTheRegister = [](AppHarness& app) {
    SaleRecord left;
    left.sale = SaleInFlight{u"s1.xml", OpenReceiptOfOneItem(app.device, "KR5807491359"), RegisterNumbers{7, 40}};
    return SaleRecordBytes(left);
  };
  const Record damaged = [](AppHarness&) { return std::string(16, '\0'); };
  const struct {
    const char* name;
    std::string saleFile;
    Record record;  // null: no earlier run to settle
    bool operatorAsked;
    const char16_t* answer;
  } cases[] = {
      {"a sale printed", sale, nullptr, false, u"s1.done"},
      {"a file refused", Replaced(sale, "<", ""), nullptr, false, u"s1.fail.txt"},
      {"a file left from before the start", sale, none, false, u"s1.fail.txt"},
      {"a sale the last run left on the register", sale, onTheRegister, false, u"s1.fail.txt"},
      {"the operator's answer after a damaged record", sale, damaged, true, u"s1.fail.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(kConfig);
    std::vector<std::u16string> unkept;
    int answers = 0;
    app.flaky.afterChange = [&](const std::u16string& path) {
      if (!path.ends_with(u".done") && !path.ends_with(u".fail.txt")) return;
      ++answers;
      for (size_t i = app.view.logKept; i < app.view.log.size(); ++i) unkept.push_back(app.view.log[i]);
    };
    app.PutDataFile(u"s1.xml", c.saleFile);
    if (c.record) {
      if (const std::string record = c.record(app); !record.empty()) app.PutDataFile(kSaleRecordName, record);
      app.ctx.EarlierRun.owed = true;
      ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
      app.road.SettleSaleOnStart();
    }
    if (c.operatorAsked) {
      ASSERT_EQ(app.view.questions.size(), 1u);
      ASSERT_TRUE(DecideByOperator(app.ctx, false, u"", u""));
    }
    Ticks(app, 3);
    EXPECT_TRUE(app.DataFileExists(c.answer));
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(unkept.empty()) << "not on the disk when the answer appeared: " << Utf16ToUtf8(unkept.front());
  }
}

}  // namespace
