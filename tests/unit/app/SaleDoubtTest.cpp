// Where the register's numbers cannot tell whether a receipt came out, nothing is guessed: the
// operator decides, the register's own word still wins if it comes, and the till sells again
// afterwards. Also the paths around the answer that a crash or a full disk can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "app/sale/ExchangeFolder.h"
#include "app/sale/ReceiptVoid.h"
#include "app/sale/OperatorQuestion.h"
#include "app/sale/SaleDecision.h"
#include "app/sale/SaleReceipt.h"
#include "app/sale/SaleRecordFile.h"
#include "common/Utf.h"
#include "fakes/RegisterHands.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

constexpr char kId[] = "KR5807491359";

size_t Count(const AppHarness& app, const std::string& fn) { return app.Calls(fn).size(); }

std::string Keypad(const AppHarness& app) { return app.temp.NativePath() + "/keypad.txt"; }
std::string Config(const AppHarness& app, const std::string& more = "") {
  return "zno = 7\nreceiptno = 40\nkeypad = " + Keypad(app) + "\n" + more;
}
void Type(const AppHarness& app, const std::string& lines) { std::ofstream(Keypad(app), std::ios::app) << lines; }

// A receipt with one item on the register, paid and closed when asked.
int OpenReceipt(AppHarness& app, bool pay) {
  const int basket = OpenReceiptOfOneItem(app.device, kId);
  if (pay) {
    app.device.PaymentItem(kId, "NAKIT", 1, 5, basket);
    app.device.DestroyBasket(kId, basket);
  }
  return basket;
}

enum class Expect { Printed, NotPrinted, Checking, Asked };

struct DoubtCase {
  const char* name;
  bool atStart;  // left by an earlier run and settled after the pairing
  std::string config;
  std::function<void(AppHarness&)> arrange;
  std::int64_t silenceMs;  // time that passes before one more tick
  Expect expect;
  std::u16string why;  // the reason logged and shown when the operator is asked
  // When asked: the fields' offer (our receipt's numbers had it completed, worked out here
  // from the numbers before it; empty when they are not known) and what the operator types.
  std::u16string offerZ, offerReceipt;
  std::u16string typedZ, typedReceipt;
  int logoVoids = 0;  // voids the operator sent from the window meanwhile
};

void Record(AppHarness& app, const std::string& text) { app.PutDataFile(kSaleRecordName, text); }

std::vector<DoubtCase> DoubtCases() {
  const auto pullCableAfterFirstItem = [](AppHarness& a) {
    a.view.onProcessMessages = [&a] { a.SetCable(false); };
  };
  const auto typeAfterFirstItem = [](const std::string& lines) {
    return [lines](AppHarness& a) {
      a.view.onProcessMessages = [&a, lines, done = false]() mutable {
        if (!std::exchange(done, true)) Type(a, lines);
      };
    };
  };
  // The operator clicks the logo (a void) while the sale is on the register.
  const auto logoAfterFirstItem = [](AppHarness& a) {
    a.view.onProcessMessages = [&a, done = false]() mutable {
      if (!std::exchange(done, true)) VoidOpenReceipt(a.ctx);
    };
  };
  const auto leftOpen = [](const std::string& record, bool pay) {
    return [record, pay](AppHarness& a) {
      OpenReceipt(a, pay);
      Record(a, record);
    };
  };
  return {
      {"same Z, receipt +1", false, "", nullptr, 0, Expect::Printed, u""},
      {"same Z, number unchanged (cash refused)", false, "fault AR_payment_item 2 = -77\n", nullptr, 0,
       Expect::NotPrinted, u""},
      {"voided on the keypad, two rung by hand: +2", false, "", typeAfterFirstItem("void\nsale 5\nsale 6\n"), 0,
       Expect::Asked, u"fiş numarası birden fazla ilerlemiş (şimdi Z no 7, fiş no 42)", u"7", u"41", u"7", u"99"},
      {"voided and a Z taken on the keypad", false, "", typeAfterFirstItem("void\nz\n"), 0, Expect::Asked,
       u"ÖKC'de arada Z raporu alınmış (şimdi Z no 8, fiş no 0)", u"7", u"41", u"7", u"41"},
      {"logo void on a register that numbers voided receipts: +1", false, "void_takes_number = 1\n",
       logoAfterFirstItem, 0, Expect::Asked,
       u"satış sürerken fiş iptali gönderildi; iptal edilen fiş de numara almış olabilir (şimdi Z no 7, fiş no 41)",
       u"7", u"41", u"7", u"41", 1},
      {"logo void on a register that does not number them: unchanged", false, "", logoAfterFirstItem, 0,
       Expect::NotPrinted, u""},
      {"no answer, for a moment", false, "", pullCableAfterFirstItem, 10000, Expect::Checking, u""},
      {"no answer for 30 s", false, "", pullCableAfterFirstItem, 30000, Expect::Asked,
       u"ÖKC 30 saniyedir fiş numaralarını vermiyor", u"7", u"41", u"7", u"41"},
      {"start: completed", true, "", leftOpen("sale\ts1.xml\r\nnumbers\t1\t7\t40\r\n", true), 0, Expect::Printed,
       u""},
      {"start: a logo void was written down, then +1", true, "",
       leftOpen("sale\ts1.xml\r\nnumbers\t1\t7\t40\r\nvoided\r\n", true), 0, Expect::Asked,
       u"satış sürerken fiş iptali gönderildi; iptal edilen fiş de numara almış olabilir (şimdi Z no 7, fiş no 41)",
       u"7", u"41", u"7", u"41"},
      {"start: receipt number went back", true, "", leftOpen("sale\ts1.xml\r\nnumbers\t1\t7\t45\r\n", true), 0,
       Expect::Asked, u"fiş numarası geri gitmiş (şimdi Z no 7, fiş no 41)", u"7", u"46", u"7", u"46"},
      {"start: Z changed since", true, "", leftOpen("sale\ts1.xml\r\nnumbers\t1\t6\t40\r\n", true), 0,
       Expect::Asked, u"ÖKC'de arada Z raporu alınmış (şimdi Z no 7, fiş no 41)", u"6", u"41", u"6", u"52"},
      {"start: handle of the earlier run refused, for a moment", true, "foreign_handles = -66\n",
       leftOpen("sale\ts1.xml\r\nnumbers\t1\t7\t40\r\n", false), 5000, Expect::Checking, u""},
      {"start: handle of the earlier run refused for 30 s", true, "foreign_handles = -66\n",
       leftOpen("sale\ts1.xml\r\nnumbers\t1\t7\t40\r\n", false), 31000, Expect::Asked,
       u"ÖKC 30 saniyedir fiş numaralarını vermiyor", u"7", u"41", u"7", u"41"},
      // What was sent is not known: no offer, and any whole positive numbers are taken.
      {"start: damaged numbers line", true, "", leftOpen("sale\ts1.xml\r\nnumbers\t1\t7\tkırk\r\n", true), 0,
       Expect::Asked, u"satış kaydı bozuk, ÖKC'ye ne gönderildiği bilinmiyor", u"", u"", u"3", u"5"},
  };
}

// Runs the case up to the point where the program has said what it will do.
void RunUntilDecidedOrAsked(AppHarness& app, const DoubtCase& c) {
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  if (c.atStart) {
    c.arrange(app);
    app.RestartRegister(Config(app, c.config));
    app.ctx.EarlierRun.owed = true;
    app.road.SettleSaleOnStart();
  } else {
    if (c.arrange) c.arrange(app);
    app.road.ProcessNextSale();
    app.view.onProcessMessages = nullptr;
  }
  if (c.silenceMs > 0) {
    app.road.ProcessNextSale();
    app.clock.Advance(c.silenceMs);
    app.road.ProcessNextSale();
  }
}

// While the question is open a new sale, s2, is dropped and two ticks pass.
void TicksWithANewSaleWaiting(AppHarness& app) {
  app.PutDataFile(u"s2.xml", SaleFixture("example.xml"));
  app.road.ProcessNextSale();
  app.road.ProcessNextSale();
}

// The till sells again: s3, dropped behind s2, prints with the register's next numbers. After a
// wrong "printed" the register still holds our receipt open: s2 is refused, and its void clears it.
void ExpectTheTillSellsAgain(AppHarness& app) {
  EXPECT_FALSE(app.ctx.flags.Busy);
  EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
  EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
  app.PutDataFile(u"s3.xml", SaleFixture("example.xml"));
  for (int tick = 0; tick < 3; ++tick) app.road.ProcessNextSale();
  const auto [zno, receiptno] = app.RegisterNumbers();
  EXPECT_EQ(app.ReadDataFile(u"s3.done"), DoneFile(zno, receiptno));
}

// Where the numbers prove the outcome, or the register may still give them, nobody is asked.
TEST(SaleDoubt, TheNumbersDecideWhatTheyProveAndWaitWhileTheRegisterMayStillSpeak) {
  for (const DoubtCase& c : DoubtCases()) {
    if (c.expect == Expect::Asked) continue;
    SCOPED_TRACE(c.name);
    AppHarness app;
    app.RestartRegister(Config(app, c.config));
    RunUntilDecidedOrAsked(app, c);
    EXPECT_TRUE(app.view.questions.empty()) << "asked what the numbers tell";
    switch (c.expect) {
      case Expect::Printed:
        EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
        EXPECT_EQ(Count(app, "AR_print_receipt_void"), 0u);
        break;
      case Expect::NotPrinted:
        EXPECT_EQ(app.ReadDataFile(u"s1.fail"), SaleFixture("example.xml"));
        break;
      case Expect::Checking:
        EXPECT_FALSE(app.DataFileExists(u"s1.done") || app.DataFileExists(u"s1.fail"));
        EXPECT_TRUE(app.Logged(u"s1.xml satışının sonucu ÖKC ile kontrol ediliyor..."));
        EXPECT_FALSE(app.ctx.flags.Busy);
        continue;
      case Expect::Asked:
        break;
    }
    ExpectTheTillSellsAgain(app);
  }
}

// What the numbers cannot prove is asked, with why and the offer of our receipt's numbers;
// meanwhile nothing is guessed, nothing is voided and no sale starts.
TEST(SaleDoubt, WhatTheNumbersCannotProveIsAskedAndNothingIsGuessedMeanwhile) {
  for (const DoubtCase& c : DoubtCases()) {
    if (c.expect != Expect::Asked) continue;
    SCOPED_TRACE(c.name);
    AppHarness app;
    app.RestartRegister(Config(app, c.config));
    RunUntilDecidedOrAsked(app, c);
    EXPECT_FALSE(app.DataFileExists(u"s1.done") || app.DataFileExists(u"s1.fail")) << "guessed";
    EXPECT_TRUE(app.DataFileExists(u"s1.xml"));
    EXPECT_EQ(Count(app, "AR_print_receipt_void"), static_cast<size_t>(c.logoVoids))
        << "voided before anyone decided";
    ASSERT_EQ(app.view.questions.size(), 1u);
    EXPECT_GE(app.view.shownInFront, 1);
    const SaleQuestion& q = app.view.questions[0];
    EXPECT_EQ(q.zno, c.offerZ);
    EXPECT_EQ(q.receiptno, c.offerReceipt);
    EXPECT_NE(q.text.find(u"s1.xml satışının fişi ÖKC'den çıktı mı?"), std::u16string::npos);
    EXPECT_NE(q.text.find(u"Satış tutarı: 30,50"), std::u16string::npos) << Utf16ToUtf8(q.text);
    EXPECT_NE(q.text.find(u"Programın gördüğü: " + c.why), std::u16string::npos) << Utf16ToUtf8(q.text);
    EXPECT_TRUE(app.Logged(u"s1.xml satışının sonucu ÖKC numaralarından anlaşılamadı: " + c.why));
    EXPECT_NE(app.ReadDataFile(kSaleRecordName).find("undecided\t"), std::string::npos);

    const size_t begun = Count(app, "AR_begin_sale_receipt");
    TicksWithANewSaleWaiting(app);
    EXPECT_EQ(Count(app, "AR_begin_sale_receipt"), begun) << "a sale started while the question was open";
    EXPECT_FALSE(app.DataFileExists(u"s1.done") || app.DataFileExists(u"s1.fail"));
    EXPECT_EQ(app.view.questions.size(), 1u) << "asked again while open";
    EXPECT_FALSE(app.ctx.flags.Busy);
  }
}

// The operator's answer, either way, is the answer: written, logged, the receipt voided where it
// did not come out, the question closed, and the till sells again.
TEST(SaleDoubt, TheOperatorsAnswerIsTheAnswerAndTheTillSellsAgain) {
  for (const DoubtCase& c : DoubtCases()) {
    if (c.expect != Expect::Asked) continue;
    for (const bool printed : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (printed ? ", operator: printed" : ", operator: not printed"));
      AppHarness app;
      app.RestartRegister(Config(app, c.config));
      RunUntilDecidedOrAsked(app, c);
      ASSERT_EQ(app.view.questions.size(), 1u);
      TicksWithANewSaleWaiting(app);
      app.SetCable(true);
      EXPECT_TRUE(DecideByOperator(app.ctx, printed, c.typedZ, c.typedReceipt));
      EXPECT_TRUE(app.view.questionRefusals.empty());
      EXPECT_EQ(app.view.questionCloses, 1);
      if (printed) {
        EXPECT_EQ(app.ReadDataFile(u"s1.done"),
                  DoneFile(std::stoi(Utf16ToUtf8(c.typedZ)), std::stoi(Utf16ToUtf8(c.typedReceipt))));
        EXPECT_TRUE(app.Logged(u"Karar operatörün: fiş çıktı (Z no " + c.typedZ + u", fiş no " + c.typedReceipt +
                               u")"));
        // After a damaged record a receipt of another file may still be open.
        const bool damaged = c.why.starts_with(u"satış kaydı bozuk");
        EXPECT_EQ(Count(app, "AR_print_receipt_void"), c.logoVoids + (damaged ? 1u : 0u));
      } else {
        EXPECT_EQ(app.ReadDataFile(u"s1.fail"), SaleFixture("example.xml"));
        EXPECT_TRUE(app.Logged(u"Karar operatörün: fiş çıkmadı"));
        EXPECT_TRUE(app.Logged(u"Yazdırma işlemi hatalı... (Fiş çıkmadı; operatör kararı)"));
        EXPECT_EQ(Count(app, "AR_print_receipt_void"), c.logoVoids + 1u);
      }
      ExpectTheTillSellsAgain(app);
    }
  }
}

// s1's register went silent after its first item and stayed so for 30 s: the operator is asked.
void AskedAboutASilentSale(AppHarness& app) {
  app.RestartRegister(Config(app));
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.view.onProcessMessages = [&app] { app.SetCable(false); };
  app.road.ProcessNextSale();
  app.view.onProcessMessages = nullptr;
  app.clock.Advance(30000);
  app.road.ProcessNextSale();
  ASSERT_EQ(app.view.questions.size(), 1u);
}

// Closed without an answer: said once, asked again within a minute, however late ticks come.
TEST(SaleDoubt, AQuestionClosedWithoutAnAnswerIsSaidOnceAndComesBackWithinAMinute) {
  AppHarness app;
  ASSERT_NO_FATAL_FAILURE(AskedAboutASilentSale(app));
  OperatorClosedQuestion(app.ctx);
  const std::u16string awaiting =
      u"s1.xml satışı için operatörün kararı bekleniyor; soru bir dakika içinde yeniden sorulacak.";
  EXPECT_TRUE(app.Logged(awaiting));
  EXPECT_EQ(app.view.balloonText, awaiting);
  app.clock.Advance(54000);
  app.road.ProcessNextSale();
  EXPECT_EQ(app.view.questions.size(), 1u);
  app.clock.Advance(1000);
  app.road.ProcessNextSale();
  EXPECT_EQ(app.view.questions.size(), 2u);
  OperatorClosedQuestion(app.ctx);
  EXPECT_EQ(std::count(app.view.log.begin(), app.view.log.end(), awaiting), 1);
  app.clock.Advance(55000);
  app.road.ProcessNextSale();
  EXPECT_EQ(app.view.questions.size(), 3u);
}

// Numbers that cannot be our receipt are refused in the dialog, with why; the question stays.
// Ours opened after receipt 40 of Z 7.
TEST(SaleDoubt, NumbersThatCannotBeOurReceiptAreRefusedInTheDialogWithWhy) {
  AppHarness app;
  ASSERT_NO_FATAL_FAILURE(AskedAboutASilentSale(app));
  const std::u16string notWhole = u"Z no ve fiş no sıfırdan büyük tam sayı olmalıdır.";
  const std::u16string otherZ = u"Z no 7 olmalıdır: fiş bu Z içinde açıldı ve fiş açıkken Z raporu alınamaz.";
  const std::u16string earlier =
      u"Fiş no 40 numarasından büyük olmalıdır: o numaraya kadarki fişler bu fiş açılmadan önce çıkmıştı.";
  const struct {
    const char16_t* z;
    const char16_t* r;
    const std::u16string& why;
  } refused[] = {
      {u"", u"41", notWhole}, {u"7", u"0", notWhole},  {u"-7", u"41", notWhole}, {u"7", u"4x", notWhole},
      {u"8", u"1", otherZ},   {u"6", u"41", otherZ},  {u"7", u"40", earlier},   {u"7", u"12", earlier},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(Utf16ToUtf8(row.z) + "/" + Utf16ToUtf8(row.r));
    EXPECT_FALSE(DecideByOperator(app.ctx, true, row.z, row.r));
    ASSERT_FALSE(app.view.questionRefusals.empty());
    EXPECT_EQ(app.view.questionRefusals.back(), row.why);
  }
  EXPECT_EQ(app.view.questionRefusals.size(), std::size(refused));
  EXPECT_TRUE(app.view.messages.empty()) << "said outside the dialog";
  EXPECT_FALSE(app.DataFileExists(u"s1.done"));
  EXPECT_EQ(app.view.questionCloses, 0);
}

// A click while the pairing or a tick still talks to the register decides nothing, and the
// dialog says so; the same click once that has ended decides.
TEST(SaleDoubt, AClickWhileTheProgramIsBusyIsRefusedInTheDialogAndTheNextOneDecides) {
  AppHarness app;
  ASSERT_NO_FATAL_FAILURE(AskedAboutASilentSale(app));
  app.SetCable(true);
  app.ctx.flags.Busy = true;
  EXPECT_FALSE(DecideByOperator(app.ctx, false, u"", u""));
  ASSERT_EQ(app.view.questionRefusals.size(), 1u);
  EXPECT_EQ(app.view.questionRefusals[0],
            u"Program şu anda ÖKC ile başka bir işi bitiriyor; birkaç saniye sonra yeniden basın.");
  EXPECT_FALSE(app.DataFileExists(u"s1.fail"));
  EXPECT_EQ(app.view.questionCloses, 0);
  app.ctx.flags.Busy = false;
  EXPECT_TRUE(DecideByOperator(app.ctx, false, u"", u""));
  EXPECT_EQ(app.ReadDataFile(u"s1.fail"), SaleFixture("example.xml"));
  EXPECT_EQ(app.view.questionCloses, 1);
}

// The register answers again while the question is open: its word decides and the question
// goes; a click arriving after that decides nothing more.
TEST(SaleDoubt, TheRegistersWordClosesTheQuestionAndALateClickDecidesNothing) {
  AppHarness app;
  ASSERT_NO_FATAL_FAILURE(AskedAboutASilentSale(app));
  app.SetCable(true);
  app.road.ProcessNextSale();
  EXPECT_EQ(app.view.questionCloses, 1);
  EXPECT_FALSE(app.view.questionOpen);
  EXPECT_EQ(app.ReadDataFile(u"s1.fail"), SaleFixture("example.xml"));
  EXPECT_TRUE(app.Logged(u"Karar ÖKC'nin: fiş çıkmadı"));
  EXPECT_TRUE(DecideByOperator(app.ctx, true, u"7", u"41"));
  EXPECT_FALSE(app.DataFileExists(u"s1.done"));
}

// The till takes no sale while the question is open, so it must be on screen: it counts as
// open only once shown, and a window minimised, hidden or put behind comes back within a
// minute, with what was typed into it.
TEST(SaleDoubt, TheQuestionIsOpenOnlyOnceShownAndComesBackInSightWithinAMinute) {
  AppHarness app;
  app.RestartRegister(Config(app));
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.view.questionFails = true;
  app.view.onProcessMessages = [&app, done = false]() mutable {
    if (!std::exchange(done, true)) Type(app, "void\nz\n");
  };
  app.road.ProcessNextSale();
  app.view.onProcessMessages = nullptr;
  const std::u16string notShown =
      u"Fiş çıktı mı sorusu ekranda açılamadı; her saniye yeniden denenecek. Satış alınmıyor.";
  EXPECT_FALSE(app.ctx.Question.open);
  EXPECT_EQ(app.ctx.Status.lastError, notShown);
  for (int tick = 0; tick < 3; ++tick) {
    app.clock.Advance(1000);
    app.road.ProcessNextSale();
  }
  EXPECT_EQ(std::count(app.view.log.begin(), app.view.log.end(), notShown), 1);
  EXPECT_TRUE(app.view.questions.empty());
  app.view.questionFails = false;
  app.clock.Advance(1000);
  app.road.ProcessNextSale();
  ASSERT_EQ(app.view.questions.size(), 1u);
  EXPECT_TRUE(app.ctx.Question.open);

  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"minimised", [&app] { app.view.minimised = true; }},
      {"hidden to the tray", [&app] { app.view.hidden = true; }},
      {"behind another program", [&app] { app.view.questionInSight = false; }},
  };
  for (const auto& [name, away] : ways) {
    SCOPED_TRACE(name);
    const int back = app.view.questionsBroughtBack;
    away();
    app.road.ProcessNextSale();
    app.clock.Advance(54000);
    app.road.ProcessNextSale();
    EXPECT_EQ(app.view.questionsBroughtBack, back) << "the operator had no time to look elsewhere";
    app.clock.Advance(1000);
    app.road.ProcessNextSale();
    EXPECT_EQ(app.view.questionsBroughtBack, back + 1);
    EXPECT_TRUE(app.view.SaleQuestionInSight());
  }
  // Back in sight by itself: the next time away is timed anew.
  const int back = app.view.questionsBroughtBack;
  app.view.minimised = true;
  app.road.ProcessNextSale();
  app.clock.Advance(40000);
  app.view.minimised = false;
  app.road.ProcessNextSale();
  app.view.minimised = true;
  app.road.ProcessNextSale();
  app.clock.Advance(40000);
  app.road.ProcessNextSale();
  EXPECT_EQ(app.view.questionsBroughtBack, back);
  // Brought back, never asked anew: the fields keep what was typed.
  EXPECT_EQ(app.view.questions.size(), 1u);
  EXPECT_FALSE(app.DataFileExists(u"s1.done") || app.DataFileExists(u"s1.fail"));
}

TEST(SaleDoubt, TheUndecidedStateSurvivesARestart) {
  AppHarness app;
  app.RestartRegister(Config(app));
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.view.onProcessMessages = [&app, done = false]() mutable {
    if (!std::exchange(done, true)) Type(app, "void\nz\n");
  };
  app.road.ProcessNextSale();
  app.view.onProcessMessages = nullptr;
  ASSERT_EQ(app.view.questions.size(), 1u);

  // The program ends and starts again: only the data folder and the register remain.
  app.ctx.InFlight = {};
  app.ctx.Seen = {};
  app.ctx.Question = {};
  app.RestartRegister(Config(app));
  app.ctx.EarlierRun.owed = true;
  app.road.SettleSaleOnStart();
  ASSERT_EQ(app.view.questions.size(), 2u);
  EXPECT_NE(app.view.questions[1].text.find(u"ÖKC'de arada Z raporu alınmış"), std::u16string::npos);
  EXPECT_FALSE(app.DataFileExists(u"s1.done") || app.DataFileExists(u"s1.fail"));
  EXPECT_TRUE(DecideByOperator(app.ctx, false, u"", u""));
  EXPECT_EQ(app.ReadDataFile(u"s1.fail"), SaleFixture("example.xml"));
}

}  // namespace

namespace {

// An error of ours in the start-up settlement: nothing escapes, Busy is as before, and the
// sale is answered on a later tick.
TEST(SaleDoubt, AnErrorInTheStartUpSettlementLeavesBusyAsItWasAndTheSaleIsAnsweredLater) {
  for (const bool busyBefore : {false, true}) {
    SCOPED_TRACE(busyBefore ? "inside a pairing that holds Busy" : "Busy clear");
    AppHarness app;
    app.RestartRegister(Config(app));
    app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
    OpenReceipt(app, true);
    Record(app, "sale\ts1.xml\r\nnumbers\t1\t7\t40\r\n");
    app.RestartRegister(Config(app));
    app.view.onProcessMessages = [] { throw std::runtime_error("boom"); };
    app.ctx.EarlierRun.owed = true;
    app.ctx.flags.Busy = busyBefore;
    EXPECT_NO_THROW(app.road.SettleSaleOnStart());
    EXPECT_EQ(app.ctx.flags.Busy, busyBefore);
    app.view.onProcessMessages = nullptr;
    app.ctx.flags.Busy = false;
    app.road.ProcessNextSale();
    EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
    EXPECT_EQ(Count(app, "AR_print_receipt_void"), 0u);
  }
}

}  // namespace
