// The reason file beside every .fail: its code, the register's answer, the reader's rule and the
// retry flag, for each way a sale fails; written before the .fail, also when the .fail comes late.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <fstream>
#include <sstream>

#include "app/outside/FailReason.h"
#include "app/sale/SaleAnswer.h"
#include "app/sale/SaleErrors.h"
#include "app/sale/SaleReceipt.h"
#include "common/Utf.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

// The reason file's lines as text (decoded from Windows-1254), or {"<missing>"}.
std::vector<std::u16string> ReasonLines(const AppHarness& app, const std::u16string& name) {
  const auto bytes = app.files.ReadFile(app.ctx.DataPath(name));
  if (!bytes) return {u"<missing>"};
  const std::u16string text = app.codePage.FromAnsi(*bytes).value_or(u"<not 1254>");
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size()) lines.push_back(u"<no CR LF at the end>");
  return lines;
}

std::u16string Expected(SaleRule rule) { return u"Beklenen=" + std::u16string(SaleRuleExpectation(rule)); }

const std::u16string kNotRead = u"Mesaj=Yazdırma işlemi hatalı... (Fiş bilgisi XML datadan okunamadı)";

TEST(FailReason, EachFailedSaleLeavesItsReasonBesideTheFail) {
  struct Case {
    const char* what;
    std::string sale;
    std::string simConfig;
    std::vector<std::u16string> lines;  // "*" after "=" accepts any value
  };
  const std::string example = SaleFixture("example.xml");
  const Case cases[] = {
      {"not XML at all", "<satis><fistipi>", "",
       {u"Kod=FILE_UNREADABLE", kNotRead, u"Kural=xml-okunamadi", u"ElemanMetni=*", Expected(SaleRule::NotReadable),
        u"TekrarDenenebilir=1", u"Kalici=1"}},
      {"no payment", SaleFixture("all_payments_zero.xml"), "",
       {u"Kod=FILE_REFUSED", kNotRead, u"Kural=odeme-yok", u"Eleman=satis/nakit, satis/kredikarti, satis/acik",
        u"ElemanMetni=0 | 0.00 | -0", Expected(SaleRule::NoPayment), u"TekrarDenenebilir=1", u"Kalici=1"}},
      {"second line's quantity", SaleFixture("line_bad_quantity.xml"), "",
       {u"Kod=FILE_REFUSED", kNotRead, u"Kural=satir-miktari", u"Eleman=satis/satirlar/satir/miktar", u"Kayit=2",
        u"ElemanMetni=iki", Expected(SaleRule::LineQuantity), u"TekrarDenenebilir=1", u"Kalici=1"}},
      {"missing element: no text key", Replaced(SaleFixture("line_bad_quantity.xml"), "<miktar>iki</miktar>", ""), "",
       {u"Kod=FILE_REFUSED", kNotRead, u"Kural=satir-miktari", u"Eleman=satis/satirlar/satir/miktar", u"Kayit=2",
        Expected(SaleRule::LineQuantity), u"TekrarDenenebilir=1", u"Kalici=1"}},
      {"invoice number without digits",
       Replaced(Replaced(SaleFixture("invoice_ok.xml"), "<faturatipi>1", "<faturatipi>0"), "ABC000123", "ABC"), "",
       {u"Kod=INVOICE_NUMBER_INVALID", u"Mesaj=Yazdırma işlemi hatalı... (Fatura numarası geçersiz)",
        u"TekrarDenenebilir=1", u"Kalici=1"}},
      {"the open receipt refuses an item", example, "result AR_add_item_to_basket = -45\n",
       {u"Kod=DEVICE_REFUSED", u"OkcKodu=-45", u"OkcMetni=Geçersiz kısım",
        u"Mesaj=Yazdırma işlemi hatalı... ( Geçersiz kısım [-45] )", u"TekrarDenenebilir=1", u"Kalici=1"}},
      {"the register cannot open the receipt", example, "result AR_begin_sale_receipt = -40\n",
       {u"Kod=DEVICE_REFUSED", u"OkcKodu=*", u"OkcMetni=*", u"Mesaj=*", u"TekrarDenenebilir=1", u"Kalici=0"}},
      {"close answers 0 but completes nothing", example, "result AR_destroy_basket = 0\n",
       {u"Kod=NOT_COMPLETED", u"Mesaj=Yazdırma işlemi hatalı... (Fiş ÖKC'de tamamlanmadı)", u"TekrarDenenebilir=1",
        u"Kalici=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app(c.simConfig);
    app.PutDataFile(u"s1.xml", c.sale);
    app.road.ProcessNextSale();
    ASSERT_TRUE(app.DataFileExists(u"s1.fail"));
    const std::vector<std::u16string> lines = ReasonLines(app, u"s1.fail.txt");
    ASSERT_EQ(lines.size(), c.lines.size()) << Utf16ToUtf8(lines.empty() ? u"" : lines[0]);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::u16string& want = c.lines[i];
      if (want.size() > 1 && want.substr(want.size() - 2) == u"=*") {
        EXPECT_EQ(lines[i].substr(0, want.size() - 1), want.substr(0, want.size() - 1));
        EXPECT_GT(lines[i].size(), want.size() - 1) << "empty value";
      } else {
        EXPECT_EQ(Utf16ToUtf8(lines[i]), Utf16ToUtf8(want));
      }
    }
    // The log shows the same failure text the reason file carries.
    for (const std::u16string& line : lines) {
      if (line.rfind(u"Mesaj=", 0) == 0) {
        EXPECT_TRUE(app.Logged(line.substr(6))) << Utf16ToUtf8(line);
      }
    }
  }
}

TEST(FailReason, CodesThatNoFileShowsMapAsAgreedAndSayWhetherTheSameFileFailsAgain) {
  struct Case {
    std::int32_t lastError;
    std::optional<SaleRefusal> refusal;
    bool receiptOpened;
    const char* code;
    bool permanent;
  };
  SaleRefusal unreadable;
  unreadable.rule = SaleRule::NotReadable;
  const Case cases[] = {
      {kSaleNotRead, unreadable, false, "FILE_UNREADABLE", true},
      {kSaleNotRead, std::nullopt, false, "FILE_UNREADABLE", true},
      {kSaleInterrupted, std::nullopt, true, "INTERRUPTED", false},
      {kRecordNotWritten, std::nullopt, false, "RECORD_NOT_WRITTEN", false},
      {kSaleAborted, std::nullopt, true, "PROGRAM_ERROR", false},
      {-45, std::nullopt, true, "DEVICE_REFUSED", true},   // a line the open receipt refused
      {-40, std::nullopt, false, "DEVICE_REFUSED", false},  // the receipt could not be opened
  };
  AppHarness app;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.lastError));
    const FailReason reason = SaleFailReason(app.ctx.ports.device, c.lastError, c.refusal, u"metin", c.receiptOpened);
    EXPECT_EQ(FailCodeId(reason.code), c.code);
    const KeyValues lines = FailReasonLines(reason);
    EXPECT_EQ(lines.front().first, "Kod");
    const KeyValues end(lines.end() - 2, lines.end());
    EXPECT_EQ(end, (KeyValues{{"TekrarDenenebilir", u"1"}, {"Kalici", c.permanent ? u"1" : u"0"}}));
    EXPECT_EQ(reason.deviceCode.has_value(), reason.code == FailCode::DeviceRefused);
  }
  // Raised by the start-up and the operator's decision: the same file may well print later.
  for (FailCode code : {FailCode::PresentAtStart, FailCode::OperatorNotPrinted}) {
    EXPECT_FALSE(PlainFailReason(code, u"x").permanent);
    EXPECT_EQ(FailReasonLines(PlainFailReason(code, u"x")).size(), 4u);
  }
  EXPECT_EQ(FailCodeId(FailCode::PresentAtStart), "PRESENT_AT_START");
  EXPECT_EQ(FailCodeId(FailCode::OperatorNotPrinted), "OPERATOR_NOT_PRINTED");
}

// One row per failure of ours gives the log's reason and the reason file's code; every code has
// its id both ways. A register's code has no row: its own text explains it.
TEST(FailReason, EveryFailureOfOursHasItsRowAndEveryCodeItsId) {
  AppHarness app;
  std::set<FailCode> codes;
  for (const int own : kOwnFailures) {
    SCOPED_TRACE(own);
    const auto text = OwnFailureText(own);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->rfind(u"(", 0), 0u);
    const FailReason reason = SaleFailReason(app.ctx.ports.device, own, std::nullopt, u"m", true);
    EXPECT_NE(reason.code, FailCode::DeviceRefused);
    EXPECT_TRUE(codes.insert(reason.code).second) << "two failures of ours share a code";
  }
  EXPECT_FALSE(OwnFailureText(-45).has_value());
  for (const FailCode code : kFailCodes) EXPECT_EQ(FailCodeOfId(FailCodeId(code)), code) << FailCodeId(code);
}

// The reasons no register refusal gives, read as the real road writes them.
TEST(FailReason, ASaleCutOffARecordNotWrittenAndAnErrorOfOursLeaveTheirReasons) {
  const std::string sale = SaleFixture("example.xml");
  const struct {
    const char* what;
    std::function<void(AppHarness&)> run;  // from the sale file in the folder to its .fail
    std::vector<std::u16string> lines;
  } cases[] = {
      {"cut off before the register completed it",
       [](AppHarness& app) {
         app.view.onProcessMessages = [&app] { app.SetCable(false); };
         app.road.ProcessNextSale();
         app.view.onProcessMessages = nullptr;
         app.SetCable(true);
         // The next start: what this run knew is gone.
         app.ctx.InFlight = {};
         app.ctx.Seen = SeenFiles{};
         app.ctx.FailReasonsOwed.clear();
         app.ctx.EarlierRun.owed = true;
         app.RestartRegister();
         app.road.SettleFilesOfEarlierRun();
         app.road.SettleSaleOnStart();
         app.road.ProcessNextSale();
       },
       {u"Kod=INTERRUPTED", u"Mesaj=Yazdırma işlemi hatalı... (Satış yarıda kaldı, fiş ÖKC'de tamamlanmadı)",
        u"TekrarDenenebilir=1", u"Kalici=0"}},
      {"the record cannot take the register's numbers",
       [](AppHarness& app) {
         app.flaky.FailWritesTo(app.ctx.DataPath(kSaleRecordName), 2);
         app.road.ProcessNextSale();
         app.flaky.FailWritesTo(app.ctx.DataPath(kSaleRecordName), 1000);
         app.road.ProcessNextSale();
       },
       {u"Kod=RECORD_NOT_WRITTEN", u"Mesaj=Yazdırma işlemi hatalı... (Satış kaydı veri klasörüne yazılamadı)",
        u"TekrarDenenebilir=1", u"Kalici=0"}},
      {"an error of ours mid-sale",
       [](AppHarness& app) {
         app.view.onProcessMessages = [] { throw std::runtime_error("boom"); };
         app.road.ProcessNextSale();
         app.road.ProcessNextSale();
         app.view.onProcessMessages = nullptr;
       },
       {u"Kod=PROGRAM_ERROR", u"Mesaj=Yazdırma işlemi hatalı... (Beklenmeyen program hatası)", u"TekrarDenenebilir=1",
        u"Kalici=0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app("zno = 7\nreceiptno = 40\n");
    app.PutDataFile(u"s1.xml", sale);
    c.run(app);
    ASSERT_EQ(app.ReadDataFile(u"s1.fail"), sale);
    const std::vector<std::u16string> lines = ReasonLines(app, u"s1.fail.txt");
    EXPECT_EQ(lines, c.lines) << Utf16ToUtf8(lines.empty() ? u"" : lines[0]);
    EXPECT_EQ(app.RegisterNumbers().second, 40) << "a receipt was completed";
  }
}

TEST(FailReason, TextTheCodePageRefusesStillGoesOutFoldedAndALineBreakCannotStartAKey) {
  FakeCodePage refusing;
  refusing.refuse = true;
  const KeyValues values = {{"Mesaj", u"Yazdırma işlemi hatalı… ok"}, {"ElemanMetni", u"a\r\nKod=X"}};
  EXPECT_EQ(KeyValueBytes(values, refusing), "Mesaj=Yazdirma islemi hatali? ok\r\nElemanMetni=a  Kod=X\r\n");
}

TEST(FailReason, AFailThatCannotBeMadeYetWaitsForItsReasonAndGetsItWhenRetried) {
  AppHarness app;
  app.PutDataFile(u"s1.xml", SaleFixture("line_bad_quantity.xml"));
  // The reason's name is taken by a folder: neither the reason nor the .fail may appear.
  const std::filesystem::path blocker = app.temp.NativePath() + "/KASA1.kasiyer/s1.fail.txt";
  std::filesystem::create_directory(blocker);
  app.road.ProcessNextSale();
  EXPECT_FALSE(app.DataFileExists(u"s1.fail"));
  EXPECT_TRUE(app.DataFileExists(u"s1.xml")) << "the sale file must wait for its answer";

  std::filesystem::remove(blocker);
  app.road.ProcessNextSale();
  ASSERT_TRUE(app.DataFileExists(u"s1.fail"));
  const auto lines = ReasonLines(app, u"s1.fail.txt");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Utf16ToUtf8(lines[0]), "Kod=FILE_REFUSED");
  EXPECT_EQ(Utf16ToUtf8(lines[2]), "Kural=satir-miktari") << "the retried .fail lost its reason";
}

TEST(FailReason, AStaleReasonGoesWhenTheSameNameIsTakenAgainAndPrints) {
  AppHarness app;
  app.PutDataFile(u"s1.fail", "old");
  app.PutDataFile(u"s1.fail.txt", "Kod=FILE_REFUSED\r\n");
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.road.ProcessNextSale();
  EXPECT_TRUE(app.DataFileExists(u"s1.done"));
  EXPECT_FALSE(app.DataFileExists(u"s1.fail"));
  EXPECT_FALSE(app.DataFileExists(u"s1.fail.txt"));
}

}  // namespace
