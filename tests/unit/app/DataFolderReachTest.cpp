// A data folder on a drive whose letter goes away for a few seconds (mapped, subst, removable)
// and comes back: every name in it is "cannot tell" meanwhile, never "withdrawn", and each sale
// gets at most one receipt and exactly one answer. The folder really goes (renamed away), so the
// file system answers as it would for a lost drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "app/sale/SaleRecord.h"
#include "app/sale/SaleTexts.h"
#include "app/outside/StatusFile.h"
#include "fakes/AppHarness.h"
#include "fakes/OneAnswer.h"
#include "fakes/SaleFixtures.h"

namespace {

constexpr char kConfig[] = "zno = 7\nreceiptno = 40\n";

std::filesystem::path DataFolder(const AppHarness& app) { return app.temp.NativePath() + "/KASA1.kasiyer"; }
std::filesystem::path Aside(const AppHarness& app) { return app.temp.NativePath() + "/aside"; }

// Ticks a few seconds apart, so that every tick lists the folder.
void Ticks(AppHarness& app, int n) {
  for (int i = 0; i < n; ++i) {
    app.clock.Advance(3000);
    app.road.ProcessNextSale();
  }
}

size_t Logged(const AppHarness& app, const std::u16string& start) {
  return std::count_if(app.view.log.begin(), app.view.log.end(),
                       [&](const std::u16string& line) { return line.starts_with(start); });
}

TEST(DataFolderReach, AFolderGoneAtAnyStepOfASaleLosesNothingForgetsNothingAndPrintsNothingTwice) {
  const std::string sale = SaleFixture("example.xml");
  int steps = 0;
  {
    AppHarness clean(kConfig);
    clean.PutDataFile(u"s1.xml", sale);
    clean.flaky.FailFromCall(INT_MAX);  // counts only
    Ticks(clean, 2);
    steps = clean.flaky.Calls();
    ASSERT_EQ(clean.ReadDataFile(u"s1.done"), DoneFile(7, 41));
  }
  ASSERT_GT(steps, 8);
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("the folder went before call " + std::to_string(step));
    AppHarness app(kConfig);
    app.PutDataFile(u"s1.xml", sale);
    app.flaky.AtCall(step, [&] { std::filesystem::rename(DataFolder(app), Aside(app)); });
    Ticks(app, 2);
    ASSERT_TRUE(std::filesystem::exists(Aside(app)));
    Ticks(app, 3);  // still away
    std::filesystem::rename(Aside(app), DataFolder(app));
    Ticks(app, 3);

    // A sale file that could not be read while the folder was away is answered as not printed.
    ExpectOneTrueAnswer(app, sale);
    EXPECT_FALSE(app.ctx.flags.Busy);
    // Said once each way.
    EXPECT_EQ(Logged(app, sale_text::kFolderUnreachable), 1u);
    EXPECT_EQ(Logged(app, sale_text::kFolderBack), 1u);

    // The till sells again.
    app.PutDataFile(u"s2.xml", sale);
    Ticks(app, 2);
    const auto [zno, receiptno] = app.RegisterNumbers();
    EXPECT_EQ(app.ReadDataFile(u"s2.done"), DoneFile(zno, receiptno));
  }
}

TEST(DataFolderReach, TheLogAndTheStatusFileSayOnceThatTheFolderIsGoneAndOnceThatItIsBack) {
  AppHarness app(kConfig);
  StartStatus(app.ctx);
  std::filesystem::rename(DataFolder(app), Aside(app));
  Ticks(app, 4);
  const std::u16string folder = app.ctx.DataFolder + u"\\";
  ASSERT_EQ(Logged(app, sale_text::kFolderUnreachable + folder + u" ("), 1u);
  EXPECT_TRUE(app.ctx.Status.lastError.starts_with(sale_text::kFolderUnreachable));

  std::filesystem::rename(Aside(app), DataFolder(app));
  Ticks(app, 3);
  EXPECT_EQ(Logged(app, sale_text::kFolderBack + folder), 1u);
  EXPECT_EQ(Logged(app, sale_text::kFolderUnreachable), 1u);
  EXPECT_EQ(app.ctx.Status.lastError, sale_text::kFolderBack + folder);
  RefreshStatus(app.ctx);  // as the poll does after each pass
  const std::string status = app.ReadDataFile(kStatusFileName);
  EXPECT_NE(status.find("yeniden"), std::string::npos) << status;
}

}  // namespace
