// A sale file written again under its name while its sale waits for the register, or while the
// program is down: the same bytes are the same sale (answered once, never printed again),
// other bytes are a new sale, and the earlier sale's outcome is said in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/sale/SaleRecord.h"
#include "common/Utf.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

constexpr char kConfig[] = "zno = 7\nreceiptno = 40\n";
// The register completes the receipt, but the close and the numbers asked after it are lost:
// the sale stays in flight, checked again on the next tick.
constexpr char kAnswersLost[] =
    "lost AR_destroy_basket 1 = -5\nlost AR_get_zno 2 = -5\nlost AR_get_zno 3 = -5\nlost AR_get_zno 4 = -5\n";

std::filesystem::path DataFile(const AppHarness& app, const char* name) {
  return std::filesystem::path(app.temp.NativePath()) / "KASA1.kasiyer" / name;
}

// The program ends and starts again: only the disk and the register's memory are left.
void Restart(AppHarness& app) {
  app.ctx.InFlight = {};
  app.ctx.Seen = SeenFiles{};
  app.ctx.Question = {};
  app.ctx.FailReasonsOwed.clear();
  app.ctx.UnreadablePaths.clear();
  app.ctx.EarlierRun = {};
  app.ctx.EarlierRun.owed = true;
  app.RestartRegister();
  ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
  app.road.SettleSaleOnStart();
}

std::u16string ReplacedLine(const std::u16string& tail) {
  return u"s1.xml yerine farklı içerikte yeni bir satış dosyası yazılmış; eski satışın sonucu: fiş çıktı (Z no 7, "
         u"fiş no 41). Eski satışın cevabı yazılmadı; " +
         tail;
}

TEST(SaleFileIdentity, TheSameBytesAreTheSameSaleOtherBytesANewOneWhileWaitingOrWhileDown) {
  const std::string sale = SaleFixture("example.xml");
  const std::string otherDate = Replaced(sale, "15.06.2017", "16.06.2017");
  const std::u16string newSale = ReplacedLine(u"yeni dosya ayrı bir satış olarak işlenecek.");
  const std::u16string leftAtStart = ReplacedLine(u"yeni dosya program başlamadan önce bırakılmış sayılır.");
  const struct {
    const char* name;
    std::string bytes;  // written over s1.xml while its sale waits
    bool sameWriteTime;
    bool down;          // the program ends before the rewrite and starts after it
    int receipts;
    const char* answer;  // the answer file at the end, and its bytes
    std::string answerBytes;
    std::u16string said;
  } cases[] = {
      {"the same bytes an hour later", sale, false, false, 1, "s1.done", DoneFile(7, 41), {}},
      {"other bytes", Replaced(sale, "<toplam>", "<toplam> "), false, false, 2, "s1.done", DoneFile(7, 42), newSale},
      {"other bytes of the same size and write time", otherDate, true, false, 2, "s1.done", DoneFile(7, 42),
       newSale},
      {"the same bytes an hour later, the program down", sale, false, true, 1, "s1.done", DoneFile(7, 41), {}},
      {"other bytes, the program down", otherDate, false, true, 1, "s1.fail", otherDate, leftAtStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(std::string(kConfig) + kAnswersLost);
    app.PutDataFile(u"s1.xml", sale);
    app.road.ProcessNextSale();
    ASSERT_TRUE(app.DataFileExists(kSaleRecordName)) << "the sale is not in flight";
    ASSERT_EQ(app.RegisterNumbers().second, 41) << "the register completed the receipt";

    const auto written = std::filesystem::last_write_time(DataFile(app, "s1.xml"));
    app.PutDataFile(u"s1.xml", c.bytes);
    std::filesystem::last_write_time(DataFile(app, "s1.xml"),
                                     c.sameWriteTime ? written : written + std::chrono::hours(1));
    if (c.down) {
      ASSERT_NO_FATAL_FAILURE(Restart(app));
    } else {
      app.RestartRegister();  // the register answers again
    }
    for (int tick = 0; tick < 3; ++tick) app.road.ProcessNextSale();

    EXPECT_EQ(app.Calls("AR_begin_sale_receipt").size(), static_cast<size_t>(c.receipts));
    EXPECT_EQ(app.RegisterNumbers().second, 40 + c.receipts);
    EXPECT_EQ(app.ReadDataFile(Utf8ToUtf16(c.answer)), c.answerBytes);
    EXPECT_FALSE(app.DataFileExists(c.answer == std::string("s1.done") ? u"s1.fail" : u"s1.done"))
        << "a .done and a .fail side by side";
    if (c.answer == std::string("s1.fail")) {
      EXPECT_EQ(app.ReadDataFile(u"s1.fail.txt").rfind("Kod=PRESENT_AT_START\r\n", 0), 0u);
    }
    EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
    EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
    const auto replacedLines = std::count_if(app.view.log.begin(), app.view.log.end(), [](const std::u16string& l) {
      return l.find(u"yerine farklı içerikte") != std::u16string::npos;
    });
    if (c.said.empty()) {
      EXPECT_EQ(replacedLines, 0);
    } else {
      EXPECT_TRUE(app.Logged(c.said));
      EXPECT_EQ(replacedLines, 1);
    }
  }
}

// A file whose bytes cannot be read is still answered, by its size and write time, and never
// holds up the files listed after it.
TEST(SaleFileIdentity, AFileThatCannotBeReadIsAnsweredAndHoldsUpNoOther) {
  AppHarness app(kConfig);
  app.PutDataFile(u"s0.xml", SaleFixture("example.xml"));
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.flaky.unreadable.insert(app.ctx.DataPath(u"s0.xml"));
  for (int tick = 0; tick < 4; ++tick) app.road.ProcessNextSale();
  EXPECT_TRUE(app.Logged(u"Dosya durumu okunamadı (tekrar denenecek): " + app.ctx.DataPath(u"s0.xml") +
                         u" (dosya okunamadı)"));
  EXPECT_TRUE(app.DataFileExists(u"s0.done") || app.DataFileExists(u"s0.fail"));
  EXPECT_TRUE(app.DataFileExists(u"s1.done"));
  EXPECT_FALSE(app.DataFileExists(u"s0.xml") || app.DataFileExists(u"s1.xml"));
  EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
}

}  // namespace
