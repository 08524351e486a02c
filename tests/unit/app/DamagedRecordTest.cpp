// A sale record a power cut (or a hand) damaged: nothing in it is believed, its bytes are kept
// for support, and the operator decides every sale file found at start, one after the other.
// Nothing is answered by guess, nothing stays without a way to an answer, and the till sells
// again afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/sale/SaleDecision.h"
#include "app/sale/SaleRecordFile.h"
#include "common/Utf.h"
#include "fakes/RegisterHands.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

constexpr char kId[] = "KR5807491359";

std::string Done(int zno, int receiptno) {
  return "ZNo=" + std::to_string(zno) + "\r\nFNo=" + std::to_string(receiptno) +
         "\r\nYazd\xFDrma i\xFElemi ba\xFE" "ar\xFDl\xFD...\r\n";
}

// The cut-off run had opened a receipt and sent an item; nothing closed it.
void LeaveReceiptOpen(AppHarness& app) {
  OpenReceiptOfOneItem(app.device, kId);
}

bool Answered(const AppHarness& app, const std::u16string& base) {
  return app.DataFileExists(base + u".done") || app.DataFileExists(base + u".fail");
}

TEST(DamagedRecord, EveryFileFoundAtStartIsDecidedByTheOperatorAndTheTillSellsAgain) {
  SaleRecord recorded;
  recorded.sale = SaleInFlight{u"s1.xml", 1, RegisterNumbers{7, 40}};
  const std::string whole = SaleRecordBytes(recorded);
  const struct {
    const char* name;
    std::string bytes;
  } records[] = {
      {"empty", ""},
      {"NUL-filled", std::string(whole.size(), '\0')},
      {"cut short", whole.substr(0, whole.size() - 5)},
      {"a name leading out of the data folder", "sale\t..\\..\\a.xlsx\r\nnumbers\t1\t7\t40\r\n"},
  };
  for (const auto& r : records) {
    SCOPED_TRACE(r.name);
    AppHarness app;
    app.RestartRegister("zno = 7\nreceiptno = 40\n");
    LeaveReceiptOpen(app);
    const std::filesystem::path outside = std::filesystem::path(app.temp.NativePath()) / "a.xlsx";
    std::ofstream(outside) << "not ours";
    app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
    app.PutDataFile(u"s2.xml", SaleFixture("example.xml"));
    app.PutDataFile(kSaleRecordName, r.bytes);

    // Start: the record is read before the pairing, the left sale settled after it.
    app.ctx.EarlierRun.owed = true;
    ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
    app.road.SettleSaleOnStart();
    EXPECT_EQ(app.ReadDataFile(kDamagedRecordName), r.bytes) << "kept for support";
    EXPECT_TRUE(app.Logged(u"Satış kaydı bozuk, tamamı okunamadı; ÖKC'ye ne gönderildiği bilinmiyor. Bulunan "
                           u"her satış dosyasının sonucunu operatör kağıt rulosuna bakarak verecek. Bozuk kayıt "
                           u"saklandı: " +
                           app.ctx.DataPath(kDamagedRecordName)));
    EXPECT_TRUE(app.Logged(u"Sonucu operatöre sorulacak satış dosyaları: s1.xml, s2.xml"));
    EXPECT_EQ(app.ctx.Status.lastError.rfind(u"Satış kaydı bozuk", 0), 0u) << "status file";
    EXPECT_TRUE(std::filesystem::exists(outside));

    // Asked about the first file; ticks guess nothing, start nothing, ask nothing else.
    ASSERT_EQ(app.view.questions.size(), 1u);
    EXPECT_NE(app.view.questions[0].text.find(u"s1.xml satışının fişi ÖKC'den çıktı mı?"), std::u16string::npos);
    app.PutDataFile(u"s3.xml", SaleFixture("example.xml"));
    for (int tick = 0; tick < 3; ++tick) app.road.ProcessNextSale();
    EXPECT_FALSE(Answered(app, u"s1") || Answered(app, u"s2") || Answered(app, u"s3"));
    EXPECT_TRUE(app.Calls("AR_begin_sale_receipt").size() == 1u) << "only the cut-off run's";
    EXPECT_TRUE(app.Calls("AR_print_receipt_void").empty()) << "voided before anyone decided";
    EXPECT_EQ(app.view.questions.size(), 1u);
    const std::string waiting = app.ReadDataFile(kSaleRecordName);
    EXPECT_NE(waiting.find("sale\ts1.xml\r\n"), std::string::npos);
    EXPECT_NE(waiting.find("ask\ts2.xml\r\n"), std::string::npos) << "the next file survives a restart";

    // The operator saw s1 on the roll: answered with those numbers, and the receipt left open voided.
    ASSERT_TRUE(DecideByOperator(app.ctx, true, u"7", u"40"));
    EXPECT_EQ(app.ReadDataFile(u"s1.done"), Done(7, 40));
    EXPECT_EQ(app.Calls("AR_print_receipt_void").size(), 1u);
    EXPECT_FALSE(Answered(app, u"s2"));

    // Then s2, which did not come out.
    app.road.ProcessNextSale();
    ASSERT_EQ(app.view.questions.size(), 2u);
    EXPECT_NE(app.view.questions[1].text.find(u"s2.xml satışının fişi"), std::u16string::npos);
    ASSERT_TRUE(DecideByOperator(app.ctx, false, u"", u""));
    EXPECT_EQ(app.ReadDataFile(u"s2.fail"), SaleFixture("example.xml"));
    EXPECT_FALSE(app.DataFileExists(u"s2.done"));

    // New sales are taken as usual.
    for (int tick = 0; tick < 3; ++tick) app.road.ProcessNextSale();
    const auto [zno, receiptno] = app.RegisterNumbers();
    EXPECT_EQ(app.ReadDataFile(u"s3.done"), Done(zno, receiptno));
    EXPECT_EQ(receiptno, 41);
    EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
    EXPECT_EQ(app.view.questions.size(), 2u);
  }
}

// Without any sale file left, the receipt the cut-off run may have left open is voided after the
// pairing, and the first new sale prints.
TEST(DamagedRecord, WithNoFileToAskAboutTheOpenReceiptIsVoidedAndTheNextSalePrints) {
  AppHarness app;
  app.RestartRegister("zno = 7\nreceiptno = 40\n");
  LeaveReceiptOpen(app);
  app.PutDataFile(kSaleRecordName, std::string(64, '\0'));
  app.ctx.EarlierRun.owed = true;
  ASSERT_TRUE(app.road.SettleFilesOfEarlierRun());
  EXPECT_TRUE(app.Calls("AR_print_receipt_void").empty()) << "not before the pairing";
  app.road.SettleSaleOnStart();
  EXPECT_EQ(app.Calls("AR_print_receipt_void").size(), 1u);
  EXPECT_TRUE(app.view.questions.empty());
  app.PutDataFile(u"s3.xml", SaleFixture("example.xml"));
  for (int tick = 0; tick < 3; ++tick) app.road.ProcessNextSale();
  EXPECT_EQ(app.ReadDataFile(u"s3.done"), Done(7, 41));
}

// The damaged bytes must be kept before anything replaces them: while the copy cannot be
// written, nothing is decided and the record is not touched.
TEST(DamagedRecord, NothingIsDecidedUntilTheDamagedBytesAreKept) {
  AppHarness app;
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  app.PutDataFile(kSaleRecordName, "sale\ts1.xml");
  app.flaky.FailWritesTo(app.ctx.DataPath(kDamagedRecordName), 1);
  app.ctx.EarlierRun.owed = true;
  EXPECT_FALSE(app.road.SettleFilesOfEarlierRun());
  EXPECT_FALSE(app.road.SettleFilesOfEarlierRun());
  EXPECT_EQ(app.ReadDataFile(kSaleRecordName), "sale\ts1.xml");
  EXPECT_FALSE(Answered(app, u"s1"));
  EXPECT_EQ(std::count(app.view.log.begin(), app.view.log.end(),
                       u"Bozuk satış kaydının kopyası yazılamadı (tekrar denenecek): " +
                           app.ctx.DataPath(kDamagedRecordName)),
            1);
}

}  // namespace
