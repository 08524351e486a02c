// NiloOKC.status follows the program: the sale on the register, an outcome left open while
// the register does not answer, the answers of the day; written when it changes and once a
// minute, not on every look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sale/SaleDecision.h"
#include "app/sale/SaleReceipt.h"
#include "app/sale/SaleRecordFile.h"
#include "app/outside/StatusFile.h"
#include "common/Utf.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

std::string Value(const AppHarness& app, const char* key) {
  const auto bytes = app.files.ReadFile(app.ctx.DataPath(kStatusFileName));
  if (!bytes) return "<no file>";
  return Utf16ToUtf8(KeyValueOf(*bytes, key, app.codePage));
}

struct StatusApp : AppHarness {
  StatusApp() {
    clock.SetLocal({2026, 3, 7, 9, 0, 0, 0});
    clock.SetNowMs(1000000);
    StartStatus(ctx);
    ctx.flags.DeviceReady = true;
    SetRunState(ctx, RunState::Idle);
  }
  // One tick of the poll as the window's timer runs it.
  void Tick() {
    SettleStatusAfterPoll(ctx, road.ProcessNextSale());
  }
};

TEST(StatusFile, StartsWithTheHostFactsAndCarriesTodaysCountsOverARestart) {
  AppHarness app;
  app.clock.SetLocal({2026, 3, 7, 9, 0, 0, 0});
  app.PutDataFile(kStatusFileName, "Tarih=2026-03-07\r\nBugunDone=12\r\nBugunFail=3\r\nDurum=KAPANDI\r\n");
  StartStatus(app.ctx);
  EXPECT_EQ(Value(app, "Surum"), "1.0.0.7");
  EXPECT_EQ(Value(app, "Mimari"), "x64");
  EXPECT_EQ(Value(app, "SurecNo"), "4242");
  EXPECT_EQ(Value(app, "Baslangic"), "2026-03-07 09:00:00");
  EXPECT_EQ(Value(app, "Durum"), "BASLIYOR");
  EXPECT_EQ(Value(app, "Port"), "COM3");
  EXPECT_EQ(Value(app, "CihazId"), "KR5807491359");
  EXPECT_EQ(Value(app, "BugunDone"), "12");
  EXPECT_EQ(Value(app, "BugunFail"), "3");
  EXPECT_EQ(Value(app, "YazmaZamani"), "2026-03-07 09:00:00");

  // Yesterday's counts are not today's.
  AppHarness next;
  next.clock.SetLocal({2026, 3, 8, 0, 0, 1, 0});
  next.PutDataFile(kStatusFileName, "Tarih=2026-03-07\r\nBugunDone=12\r\nBugunFail=3\r\n");
  StartStatus(next.ctx);
  EXPECT_EQ(Value(next, "BugunDone"), "0");
  EXPECT_EQ(Value(next, "Tarih"), "2026-03-08");
}

TEST(StatusFile, RewrittenWhenSomethingChangesAndOnceAMinuteButNotOnEveryLook) {
  StatusApp app;
  EXPECT_EQ(Value(app, "Durum"), "HAZIR");
  struct Step {
    std::int64_t afterMs;
    bool change;
    bool rewritten;
  };
  const Step steps[] = {
      {1000, false, false}, {30000, false, false}, {28999, false, false},  // 59.999 s
      {1, false, true},                                                     // a minute
      {5000, true, true},                                                   // a change at once
      {1000, false, false},
  };
  int second = 0;
  for (const Step& step : steps) {
    app.clock.Advance(step.afterMs);
    second += static_cast<int>(step.afterMs / 1000);
    app.clock.SetLocal({2026, 3, 7, 9, second / 60, second % 60, 0});
    const std::string before = Value(app, "YazmaZamani");
    if (step.change) {
      NoteError(app.ctx, u"Kağıt bitti");
      RefreshStatus(app.ctx);
    } else {
      app.Tick();  // nothing to do in the folder
    }
    EXPECT_EQ(Value(app, "YazmaZamani") != before, step.rewritten) << "after " << second << " s";
  }
  EXPECT_EQ(Value(app, "SonHata"), "Kağıt bitti");
}

TEST(StatusFile, FollowsASaleThroughPrintingAnOpenOutcomeAndItsAnswer) {
  StatusApp app;
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  std::vector<std::string> whilePrinting;
  app.view.onProcessMessages = [&] {
    if (whilePrinting.empty()) {
      whilePrinting = {Value(app, "Durum"), Value(app, "Satis")};
      app.SetCable(false);  // pulled after the first item: the register stops answering
    }
  };
  app.Tick();
  EXPECT_EQ(whilePrinting, (std::vector<std::string>{"FIS_YAZDIRILIYOR", "s1.xml"}));
  EXPECT_EQ(Value(app, "Durum"), "OKC_BEKLENIYOR");
  EXPECT_EQ(Value(app, "Satis"), "");
  EXPECT_EQ(Value(app, "AcikSatis"), "s1.xml");
  EXPECT_EQ(Value(app, "AcikSatisBaslangic"), "2026-03-07 09:00:00");
  EXPECT_FALSE(Value(app, "AcikSatisNedeni").empty());

  app.view.onProcessMessages = nullptr;
  app.clock.SetLocal({2026, 3, 7, 9, 2, 0, 0});
  app.Tick();  // still unplugged: the open outcome keeps its start
  EXPECT_EQ(Value(app, "AcikSatisBaslangic"), "2026-03-07 09:00:00");

  app.SetCable(true);
  app.clock.SetLocal({2026, 3, 7, 9, 3, 0, 0});
  app.Tick();
  ASSERT_TRUE(app.DataFileExists(u"s1.fail"));
  EXPECT_EQ(Value(app, "Durum"), "HAZIR");
  EXPECT_EQ(Value(app, "AcikSatis"), "");
  EXPECT_EQ(Value(app, "SonCevap"), "s1.fail");
  EXPECT_EQ(Value(app, "SonCevapTuru"), "fail");
  EXPECT_EQ(Value(app, "SonCevapZamani"), "2026-03-07 09:03:00");
  EXPECT_EQ(Value(app, "BugunFail"), "1");
  EXPECT_EQ(Value(app, "SonHata").rfind("Yazdırma işlemi hatalı...", 0), 0u);

  app.PutDataFile(u"s2.xml", SaleFixture("example.xml"));
  app.watch.Signal();
  app.Tick();
  ASSERT_TRUE(app.DataFileExists(u"s2.done"));
  EXPECT_EQ(Value(app, "SonCevap"), "s2.done");
  EXPECT_EQ(Value(app, "SonCevapTuru"), "done");
  EXPECT_EQ(Value(app, "BugunDone"), "1");
  EXPECT_EQ(Value(app, "SonZNo"), std::to_string(app.RegisterNumbers().first));
  EXPECT_EQ(Value(app, "SonFisNo"), std::to_string(app.RegisterNumbers().second));
}

TEST(StatusFile, AStatusThatCannotBeWrittenIsSaidOnceAndTheWaitingStatesAreSettable) {
  StatusApp app;
  const std::string blocker = app.temp.NativePath() + "/KASA1.kasiyer/NiloOKC.status";
  std::remove(blocker.c_str());
  std::filesystem::create_directory(blocker);
  SetRunState(app.ctx, RunState::WaitingForOperator);
  SetRunState(app.ctx, RunState::DeviceOperation);
  EXPECT_EQ(std::count_if(app.view.log.begin(), app.view.log.end(),
                          [](const std::u16string& l) { return l.rfind(u"Durum dosyası yazılamadı", 0) == 0; }),
            1);
  std::filesystem::remove(blocker);
  SetRunState(app.ctx, RunState::WaitingForOperator);
  EXPECT_EQ(Value(app, "Durum"), "OPERATOR_BEKLENIYOR");
  StopStatus(app.ctx);
  EXPECT_EQ(Value(app, "Durum"), "KAPANDI");
}

// What keeps a paired, idle till from selling has a state of its own in place of HAZIR, and
// HAZIR comes back when it passes.
TEST(StatusFile, WhatKeepsAnIdleTillFromSellingShowsInPlaceOfReady) {
  {
    SCOPED_TRACE("a folder that cannot be listed");
    StatusApp app;
    app.flaky.unlistable = true;
    app.Tick();
    EXPECT_EQ(Value(app, "Durum"), "VERI_KLASORU_OKUNAMIYOR");
    EXPECT_EQ(Value(app, "SonHata").rfind("Veri klasörüne ulaşılamıyor", 0), 0u);
    EXPECT_EQ(Value(app, "SonHataZamani"), "2026-03-07 09:00:00");
    app.flaky.unlistable = false;
    app.Tick();
    EXPECT_EQ(Value(app, "Durum"), "HAZIR");
  }
  {
    SCOPED_TRACE("an answer that cannot be written yet");
    StatusApp app;
    app.flaky.FailWritesTo(app.ctx.DataPath(u"s1.done"), 1);
    app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
    app.Tick();
    EXPECT_EQ(Value(app, "Durum"), "CEVAP_YAZILAMADI");
    EXPECT_EQ(Value(app, "BugunDone"), "0");
    app.flaky.FailWritesTo(app.ctx.DataPath(u"s1.done"), 1000);
    app.Tick();
    EXPECT_TRUE(app.DataFileExists(u"s1.done"));
    EXPECT_EQ(Value(app, "Durum"), "HAZIR");
    EXPECT_EQ(Value(app, "BugunDone"), "1");
  }
  {
    SCOPED_TRACE("a damaged record, until every file found is decided");
    StatusApp app;
    app.PutDataFile(kSaleRecordName, std::string(32, '\0'));
    app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
    app.ctx.EarlierRun.owed = true;
    ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
    app.road.SettleSaleOnStart();
    app.Tick();
    EXPECT_EQ(Value(app, "Durum"), "SATIS_KAYDI_BOZUK");
    ASSERT_TRUE(DecideByOperator(app.ctx, false, u"", u""));
    app.Tick();
    EXPECT_EQ(Value(app, "Durum"), "HAZIR");
  }
}

// Files left from before are answered, but they are no sales of the day; the layout in use is
// named, since it decides whether the payments cover the receipt.
TEST(StatusFile, AnswersToFilesFromBeforeAreNotCountedAndTheLayoutIsNamed) {
  StatusApp app;
  EXPECT_EQ(Value(app, "FisDuzeni"), "TEMEL");
  app.PutDataFile(u"eski.xml", SaleFixture("example.xml"));
  app.ctx.EarlierRun.owed = true;
  ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
  EXPECT_TRUE(app.DataFileExists(u"eski.fail"));
  EXPECT_EQ(Value(app, "SonCevap"), "eski.fail");
  EXPECT_EQ(Value(app, "BugunFail"), "0");
  app.ctx.settings.ReceiptMethod = kReceiptMethodDetailed;
  RefreshStatus(app.ctx);
  EXPECT_EQ(Value(app, "FisDuzeni"), "AYRINTILI");
}

}  // namespace
