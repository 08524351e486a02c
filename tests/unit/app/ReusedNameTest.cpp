// A point-of-sale application that reuses a sale file's name at once, another program holding
// the sale file, and result files left from an earlier sale of the same name: the name is free
// as soon as the answered file is gone, only the answered file is ever removed, an answer is
// written once, and a .done and a .fail never stand side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/sale/SaleRecord.h"
#include "common/Utf.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

constexpr char kConfig[] = "zno = 7\nreceiptno = 40\n";

std::string Other(const std::string& sale) { return Replaced(sale, "<toplam>", "<toplam> "); }

void Ticks(AppHarness& app, int n) {
  for (int i = 0; i < n; ++i) app.road.ProcessNextSale();
}

TEST(ReusedName, ANewFileUnderTheAnsweredNameIsANewSaleAndIsNeverRemovedUnanswered) {
  const std::string sale = SaleFixture("example.xml");
  const struct {
    const char* name;
    const char* afterFile;     // the file step of the answer right after which the new file comes
    const char16_t* afterLog;  // or the log line of the wrap-up
  } cases[] = {
      {"written over it just after its .done was written", "s1.done", nullptr},
      {"written just after the answered file went", "s1.xml", nullptr},
      {"written while the answered sale is wrapped up", nullptr, u"FNo=41"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(kConfig);
    app.PutDataFile(u"s1.xml", sale);
    bool written = false;
    const auto writeNew = [&] {
      if (written) return;
      written = true;
      app.PutDataFile(u"s1.xml", Other(sale));
    };
    const std::u16string after = c.afterFile ? app.ctx.DataPath(Utf8ToUtf16(c.afterFile)) : u"";
    app.flaky.afterChange = [&](const std::u16string& path) {
      if (path == after) writeNew();
    };
    app.view.onAppendLog = [&](const std::u16string& line) {
      if (c.afterLog && line == c.afterLog) writeNew();
    };
    Ticks(app, 1);
    EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
    EXPECT_EQ(app.ReadDataFile(u"s1.xml"), Other(sale)) << "the new sale was removed unanswered";
    Ticks(app, 2);
    EXPECT_EQ(app.Calls("AR_begin_sale_receipt").size(), 2u) << "the new sale was not taken";
    EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 42));
    EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
    EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
  }
}

// Another program holds the sale file: the answer is written once and recorded as written;
// the retries only try to remove the file. The point-of-sale application takes the answer
// away meanwhile, and it never comes back.
TEST(ReusedName, ASaleFileThatCannotBeRemovedHasItsAnswerWrittenOnce) {
  AppHarness app(kConfig);
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  const std::u16string path = app.ctx.DataPath(u"s1.xml");
  const std::u16string done = app.ctx.DataPath(u"s1.done");
  app.flaky.held.insert(path);
  Ticks(app, 3);
  EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
  EXPECT_EQ(app.flaky.durableWrites[done], 1);
  EXPECT_TRUE(app.Logged(u"Cevap dosyası yazıldı, ancak satış dosyası kaldırılamadı (başka bir program açık "
                         u"tutuyor olabilir; tekrar denenecek): " +
                         path));
  EXPECT_NE(app.ReadDataFile(kSaleRecordName).find("\r\nwritten\r\n"), std::string::npos)
      << "not recorded as written: " << app.ReadDataFile(kSaleRecordName);
  std::filesystem::remove(std::filesystem::path(app.temp.NativePath()) / "KASA1.kasiyer" / "s1.done");
  Ticks(app, 2);
  app.flaky.held.clear();
  Ticks(app, 2);
  EXPECT_EQ(app.flaky.durableWrites[done], 1) << "the answer was written again";
  EXPECT_FALSE(app.DataFileExists(u"s1.done")) << "an answer taken away came back";
  EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
  EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
  EXPECT_EQ(app.Calls("AR_begin_sale_receipt").size(), 1u);
}

// Result files left from an earlier sale of the same name give way to the answer, for a sale
// taken now, for files present at start, and for the sale a cut-off run left: never a .done
// and a .fail side by side.
TEST(ReusedName, AnAnswerReplacesTheOldResultFilesOfItsName) {
  const std::string sale = SaleFixture("example.xml");
  const std::string oldReason = "Kod=DEVICE_REFUSED\r\nTekrarDenenebilir=1\r\n";
  const struct {
    const char* name;
    std::function<void(AppHarness&)> before;  // what the last run left, if anything
    bool stale[3];  // .done, .fail, .fail.txt left from the earlier sale
    const char* answer;
    const char* reason;  // the start of the .fail.txt
  } cases[] = {
      {"present at start, an old .done", nullptr, {true, false, false}, "s1.fail", "Kod=PRESENT_AT_START"},
      {"present at start, an old .fail and its reason", nullptr, {false, true, true}, "s1.fail",
       "Kod=PRESENT_AT_START"},
      {"left open on the register, an old .done",
       [](AppHarness& a) {
         a.view.onProcessMessages = [&a] { a.SetCable(false); };
         Ticks(a, 1);
         a.view.onProcessMessages = nullptr;
         a.SetCable(true);
       },
       {true, false, false}, "s1.fail", "Kod=INTERRUPTED"},
      {"completed on the register, an old .fail and its reason",
       [](AppHarness& a) {
         a.RestartRegister(std::string(kConfig) + "lost AR_destroy_basket 1 = -5\nlost AR_get_zno 2 = -5\n"
                                                  "lost AR_get_zno 3 = -5\nlost AR_get_zno 4 = -5\n");
         Ticks(a, 1);
       },
       {false, true, true}, "s1.done", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(kConfig);
    app.PutDataFile(u"s1.xml", sale);
    if (c.before) {
      c.before(app);
      ASSERT_TRUE(app.DataFileExists(kSaleRecordName));
    }
    if (c.stale[0]) app.PutDataFile(u"s1.done", "ZNo=7\r\nFNo=12\r\neski\r\n");
    if (c.stale[1]) app.PutDataFile(u"s1.fail", "<satis>eski</satis>");
    if (c.stale[2]) app.PutDataFile(u"s1.fail.txt", oldReason);
    // The start: whatever this run knew is gone.
    app.ctx.InFlight = {};
    app.ctx.Seen = SeenFiles{};
    app.ctx.FailReasonsOwed.clear();
    app.ctx.EarlierRun.owed = true;
    app.RestartRegister();
    ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
    app.road.SettleSaleOnStart();
    Ticks(app, 2);

    const bool printed = c.answer == std::string("s1.done");
    EXPECT_EQ(app.ReadDataFile(Utf8ToUtf16(c.answer)), printed ? DoneFile(7, 41) : sale);
    EXPECT_FALSE(app.DataFileExists(printed ? u"s1.fail" : u"s1.done")) << "a .done and a .fail side by side";
    if (printed) {
      EXPECT_FALSE(app.DataFileExists(u"s1.fail.txt")) << "an old reason beside a .done";
    } else {
      EXPECT_EQ(app.ReadDataFile(u"s1.fail.txt").rfind(c.reason, 0), 0u) << app.ReadDataFile(u"s1.fail.txt");
    }
    EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
    EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
    EXPECT_LE(app.Calls("AR_begin_sale_receipt").size(), 1u);
  }
}

// A name is used exactly as it is on disk: blanks are part of it, so the answer of " s1.xml"
// never touches the answers of "s1.xml".
TEST(ReusedName, BlanksArePartOfTheNameForTheAnswerAndTheOldAnswersItRemoves) {
  AppHarness app(kConfig);
  app.PutDataFile(u"s1.done", "ZNo=7\r\nFNo=12\r\neski\r\n");
  app.PutDataFile(u"s1.fail.txt", "Kod=DEVICE_REFUSED\r\n");
  app.PutDataFile(u" s1 .xml", SaleFixture("example.xml"));
  Ticks(app, 2);
  EXPECT_EQ(app.ReadDataFile(u" s1 .done"), DoneFile(7, 41));
  EXPECT_EQ(app.ReadDataFile(u"s1.done"), "ZNo=7\r\nFNo=12\r\neski\r\n") << "another sale's answer removed";
  EXPECT_TRUE(app.DataFileExists(u"s1.fail.txt"));
  EXPECT_FALSE(app.DataFileExists(u" s1 .xml"));
}

// init.xml would be answered into the pairing's init.done, NiloOKC*.xml into our own files:
// never sales, said once each in the log and the status file, and left where they are.
TEST(ReusedName, NamesKeptForTheProgramAreNeverTakenAsSales) {
  AppHarness app(kConfig);
  app.ctx.Status.started = true;
  const char16_t* kept[] = {u"init.xml", u"INIT.XML", u"NiloOKC.xml", u"nilookc-yedek.xml"};
  for (const char16_t* name : kept) app.PutDataFile(name, SaleFixture("example.xml"));
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  Ticks(app, 4);
  EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
  EXPECT_EQ(app.Calls("AR_begin_sale_receipt").size(), 1u);
  for (const char16_t* name : kept) {
    SCOPED_TRACE(Utf16ToUtf8(name));
    EXPECT_TRUE(app.DataFileExists(name));
    const std::u16string line = name + std::u16string(u" satış dosyası olarak alınmadı: init.xml ve NiloOKC ile "
                                                      u"başlayan adlar programa ayrılmıştır; satışı başka bir adla "
                                                      u"gönderin.");
    EXPECT_EQ(std::count(app.view.log.begin(), app.view.log.end(), line), 1);
  }
  EXPECT_FALSE(app.DataFileExists(u"init.done"));
  EXPECT_FALSE(app.DataFileExists(u"init.fail"));
  EXPECT_NE(app.ctx.Status.lastError.find(u"ayrılmıştır"), std::u16string::npos);
}

}  // namespace
