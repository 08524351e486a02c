// What makes the stand-in behave like a device of its own: answers lost on the cable, a cable
// pulled out, and a memory (the state file) that outlives the program driving it.
#include <filesystem>
#include <fstream>

#include "SimFixture.h"

namespace simtest {
namespace {

namespace err = sim::err;

int PaidReceipt(DeviceLibrary& lib) {
  const int basket = lib.BeginSaleReceipt(kId);
  TReceiptItem item = Item("Su", 2, 5, 1);
  EXPECT_EQ(lib.AddItemToBasket(kId, basket, &item), 0);
  EXPECT_EQ(lib.PrintReceiptProductItems(kId, basket), 0);
  EXPECT_EQ(lib.PaymentItem(kId, "NAKIT", 1, 10, basket), 0);
  return basket;
}

TEST_F(SimTest, ALostAnswerComesAfterTheCallTookEffect) {
  Start("lost AR_destroy_basket 1 = -5\nlost AR_get_receiptno 1 = -5\nfault AR_destroy_basket 2 = -7");
  const int first = PaidReceipt(lib);
  EXPECT_EQ(lib.DestroyBasket(kId, first), err::kCommunication);
  int number = -1;
  EXPECT_EQ(lib.GetReceiptNo(kId, first, &number), err::kCommunication);
  EXPECT_EQ(ReceiptNo(first), 1) << "the lost close completed the receipt";
  const std::vector<std::string> journal = Journal();
  EXPECT_EQ(journal[4], "AR_destroy_basket(\"KR5807491359\", 1) -> -5 lost=0");

  // A refused close changes nothing: the receipt stays open.
  const int second = PaidReceipt(lib);
  EXPECT_EQ(lib.DestroyBasket(kId, second), -7);
  EXPECT_EQ(ReceiptNo(second), 1);
  EXPECT_EQ(lib.BeginSaleReceipt(kId), err::kReceiptOpen);
}

TEST_F(SimTest, AnUnpluggedCableAnswersNothingAndChangesNothing) {
  const std::filesystem::path cable = dir_ / "unplugged";
  Start("unplugged = " + cable.string());
  const int basket = PaidReceipt(lib);
  std::ofstream(cable).put('x');
  int number = -1;
  EXPECT_EQ(lib.DestroyBasket(kId, basket), err::kCommunication);
  EXPECT_EQ(lib.GetReceiptNo(kId, basket, &number), err::kCommunication);
  EXPECT_EQ(number, -1);
  std::filesystem::remove(cable);
  EXPECT_EQ(ReceiptNo(basket), 0);
  EXPECT_EQ(lib.DestroyBasket(kId, basket), 0);
  EXPECT_EQ(ReceiptNo(basket), 1);
}

class SimStateTest : public SimTest {
 protected:
  std::string Config() const { return "zno = 4\nreceiptno = 10\nstate = " + (dir_ / "state.txt").string(); }
  // The program ends and starts again: a new register object with the same settings, journal
  // and roll kept.
  void Restart() {
    sim::SimConfig config = sim::ParseSimConfig(Config());
    config.journalPath = (dir_ / "journal.txt").string();
    config.rollPath = (dir_ / "roll.txt").string();
    sim::Global().Reset(std::move(config));
  }
};

TEST_F(SimStateTest, NumbersDayAndAnOpenReceiptOutliveTheProgram) {
  Start(Config());
  EXPECT_EQ(lib.DestroyBasket(kId, PaidReceipt(lib)), 0);
  const int open = PaidReceipt(lib);
  Restart();
  int zno = -1;
  EXPECT_EQ(lib.GetZNo(kId, open, &zno), 0);
  EXPECT_EQ(zno, 4);
  EXPECT_EQ(ReceiptNo(open), 11);
  EXPECT_EQ(lib.BeginSaleReceipt(kId), err::kReceiptOpen);
  EXPECT_EQ(lib.DestroyBasket(kId, open), 0) << "the receipt left open is paid and closes";
  EXPECT_EQ(ReceiptNo(open), 12);
  EXPECT_EQ(lib.BeginSaleReceipt(kId), open + 1) << "handles go on";
  EXPECT_EQ(lib.PrintReceiptVoid(kId), 0);
  Restart();
  EXPECT_EQ(lib.PrintDailyXReport(kId), 0);
  EXPECT_NE(Roll().find("FİŞ SAYISI                             2"), std::string::npos) << Roll();
}

TEST_F(SimStateTest, TheRollIsCutBackToWhatTheStateRecorded) {
  Start(Config());
  const int basket = PaidReceipt(lib);
  const std::string before = Roll();
  // Lines of a call whose state was never written: the program ended in between.
  std::ofstream(dir_ / "roll.txt", std::ios::app) << "HALF A LINE";
  Restart();
  EXPECT_EQ(Roll(), before);
  EXPECT_EQ(lib.DestroyBasket(kId, basket), 0);
}

TEST_F(SimStateTest, ACompleteNewFileBesideTheStateIsTheNewerOne) {
  Start(Config());
  EXPECT_EQ(lib.DestroyBasket(kId, PaidReceipt(lib)), 0);
  const std::filesystem::path state = dir_ / "state.txt";
  std::filesystem::copy_file(state, dir_ / "state.txt.new");
  std::string older = ReadFile(state);
  older.replace(older.find("receiptno 11"), 12, "receiptno 10");
  std::ofstream(state, std::ios::binary | std::ios::trunc) << older;
  Restart();
  EXPECT_EQ(ReceiptNo(1), 11);

  // A half-written one is not: the state file beside it counts.
  std::string half = ReadFile(state);
  half.resize(half.find("end"));
  std::ofstream(dir_ / "state.txt.new", std::ios::binary | std::ios::trunc) << half;
  Restart();
  EXPECT_EQ(ReceiptNo(1), 11);
}

}  // namespace
}  // namespace simtest
