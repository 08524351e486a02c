// Sale files left in the folder from before the start are answered .fail without printing, a
// batch at a time: the till pairs and sells at once however many there are, a new sale waits
// for one batch at most, and the status file is written once per batch, not once per file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/sale/SaleAnswer.h"
#include "app/outside/StatusFile.h"
#include "common/Utf.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

constexpr int kLeft = 2 * static_cast<int>(kAnswersPerBatch) + 5;

std::u16string OldName(int i) { return u"eski" + std::u16string(1, u'a' + i / 26) + std::u16string(1, u'a' + i % 26); }

int Answered(const AppHarness& app) {
  int answered = 0;
  for (int i = 0; i < kLeft; ++i) answered += app.DataFileExists(OldName(i) + u".fail");
  return answered;
}

TEST(LeftoverBatches, FilesLeftFromBeforeAreAnsweredABatchAtATimeAndNeverHoldANewSale) {
  AppHarness app;
  app.RestartRegister("zno = 7\nreceiptno = 40\n");
  app.clock.SetLocal({2026, 3, 7, 9, 0, 0, 0});
  for (int i = 0; i < kLeft; ++i) app.PutDataFile(OldName(i) + u".xml", SaleFixture("example.xml"));
  StartStatus(app.ctx);
  const std::u16string status = app.ctx.DataPath(kStatusFileName);

  // At start, before the pairing: one batch, one status file write.
  int writes = app.flaky.PlainWritesTo(status);
  app.ctx.EarlierRun.owed = true;
  ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
  EXPECT_EQ(Answered(app), static_cast<int>(kAnswersPerBatch));
  EXPECT_EQ(app.flaky.PlainWritesTo(status), writes + 1);

  // Paired; a sale arrives: the next tick answers one more batch and prints it.
  app.ctx.flags.DeviceReady = true;
  SetRunState(app.ctx, RunState::Idle);
  app.PutDataFile(u"yeni.xml", SaleFixture("example.xml"));
  app.road.ProcessNextSale();
  EXPECT_EQ(app.ReadDataFile(u"yeni.done"), DoneFile(7, 41));
  EXPECT_EQ(Answered(app), 2 * static_cast<int>(kAnswersPerBatch));

  writes = app.flaky.PlainWritesTo(status);
  app.road.ProcessNextSale();
  EXPECT_EQ(Answered(app), kLeft);
  EXPECT_EQ(app.flaky.PlainWritesTo(status), writes + 1) << "one write for the batch";
  EXPECT_FALSE(app.DataFileExists(kSaleRecordName));

  for (int i = 0; i < kLeft; ++i) {
    SCOPED_TRACE(Utf16ToUtf8(OldName(i)));
    EXPECT_FALSE(app.DataFileExists(OldName(i) + u".xml"));
    EXPECT_EQ(app.ReadDataFile(OldName(i) + u".fail.txt").rfind("Kod=PRESENT_AT_START\r\n", 0), 0u);
  }
  EXPECT_EQ(app.Calls("AR_begin_sale_receipt").size(), 1u) << "a file from before was printed";
}

// On a slow disk the batch ends by time: a new sale is never held back long.
TEST(LeftoverBatches, ABatchEndsWhenItsTimeIsUp) {
  AppHarness app;
  app.RestartRegister();
  for (int i = 0; i < kLeft; ++i) app.PutDataFile(OldName(i) + u".xml", SaleFixture("example.xml"));
  app.ctx.EarlierRun.owed = true;
  app.clock.StepOnEachReading(kBatchMs / 4);
  ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
  const int answered = Answered(app);
  EXPECT_GE(answered, 1);
  EXPECT_LT(answered, static_cast<int>(kAnswersPerBatch)) << "the batch ran past its time";
}

// An answer that cannot be written stays owed, behind the others: it never takes the batch
// from the ones after it.
TEST(LeftoverBatches, AnswersStillOwedGoBehindTheOthers) {
  AppHarness app;
  app.RestartRegister();
  for (int i = 0; i < kLeft; ++i) app.PutDataFile(OldName(i) + u".xml", SaleFixture("example.xml"));
  // The first batch's reason files cannot be written (a folder holds each name): those
  // answers stay owed.
  for (int i = 0; i < static_cast<int>(kAnswersPerBatch); ++i) {
    ASSERT_TRUE(app.files.CreateFolder(app.ctx.DataPath(OldName(i) + u".fail.txt")));
  }
  app.ctx.EarlierRun.owed = true;
  ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
  EXPECT_EQ(Answered(app), 0);
  app.road.ProcessNextSale();
  app.road.ProcessNextSale();
  EXPECT_EQ(Answered(app), kLeft - static_cast<int>(kAnswersPerBatch)) << "the owed ones took every batch";
}

// A point-of-sale application that starts us and writes its first sale at once: the file the
// first listing found but written after the start is a sale; only one from before is not.
TEST(LeftoverBatches, AFileWrittenAfterTheStartIsPrintedAndOneFromBeforeIsNot) {
  AppHarness app;
  app.RestartRegister("zno = 7\nreceiptno = 40\n");
  app.PutDataFile(u"onceki.xml", SaleFixture("example.xml"));
  app.PutDataFile(u"yeni.xml", SaleFixture("example.xml"));
  const auto before = std::filesystem::path(app.temp.NativePath()) / "KASA1.kasiyer" / "onceki.xml";
  std::filesystem::last_write_time(before, std::filesystem::last_write_time(before) - std::chrono::hours(1));
  app.files.processStart = app.files.ProbeFile(app.ctx.DataPath(u"yeni.xml")).stamp.writeTime;

  app.ctx.EarlierRun.owed = true;
  ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
  app.ctx.flags.DeviceReady = true;
  app.road.ProcessNextSale();

  EXPECT_EQ(app.ReadDataFile(u"yeni.done"), DoneFile(7, 41));
  EXPECT_EQ(app.ReadDataFile(u"onceki.fail.txt").rfind("Kod=PRESENT_AT_START\r\n", 0), 0u);
  EXPECT_EQ(app.Calls("AR_begin_sale_receipt").size(), 1u);
}

}  // namespace
