// What a real register does that the program cannot see: it forgets the baskets of an earlier
// run, and a person types on its keypad between two calls.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "SimFixture.h"

namespace simtest {
namespace {

namespace err = sim::err;

class SimPersonTest : public SimTest {
 protected:
  std::string Config(const std::string& more = "") const {
    return "zno = 4\nreceiptno = 10\nstate = " + (dir_ / "state.txt").string() + "\nkeypad = " +
           Keypad() + "\n" + more;
  }
  std::string Keypad() const { return (dir_ / "keypad.txt").string(); }
  void Type(const std::string& line) { std::ofstream(Keypad(), std::ios::app) << line; }
  // The program ends and starts again: the library is loaded anew, journal and roll kept.
  void Restart(const std::string& more = "") {
    sim::SimConfig config = sim::ParseSimConfig(Config(more));
    config.journalPath = (dir_ / "journal.txt").string();
    config.rollPath = (dir_ / "roll.txt").string();
    sim::Global().Reset(std::move(config));
  }
  int ZNo(int basket) {
    int number = -1;
    EXPECT_EQ(lib.GetZNo(kId, basket, &number), 0);
    return number;
  }
  int OpenReceipt() {
    const int basket = lib.BeginSaleReceipt(kId);
    TReceiptItem item = Item("Su", 2, 5, 1);
    EXPECT_EQ(lib.AddItemToBasket(kId, basket, &item), 0);
    EXPECT_EQ(lib.PrintReceiptProductItems(kId, basket), 0);
    return basket;
  }
};

TEST_F(SimPersonTest, AHandleOfAnEarlierRunIsRefusedByEveryBasketCallWithTheConfiguredCode) {
  Start(Config("foreign_handles = -66"));
  const int old = OpenReceipt();
  ASSERT_EQ(ZNo(old), 4);
  Restart("foreign_handles = -66");
  int out = 0;
  double subtotal = 0;
  TReceiptItem item = Item("Su", 1, 5, 1);
  const struct {
    const char* call;
    int answer;
  } cases[] = {
      {"get_zno", lib.GetZNo(kId, old, &out)},
      {"get_receiptno", lib.GetReceiptNo(kId, old, &out)},
      {"add_item", lib.AddItemToBasket(kId, old, &item)},
      {"print_items", lib.PrintReceiptProductItems(kId, old)},
      {"adjustment", lib.ReceiptAdjustment(kId, "IND", 1, old)},
      {"subtotal", lib.ReceiptSubtotal(kId, old, &subtotal)},
      {"payment", lib.PaymentItem(kId, "NAKIT", 1, 10, old)},
      {"destroy", lib.DestroyBasket(kId, old)},
      {"never issued", lib.GetZNo(kId, old + 5, &out)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer, -66) << c.call;
  // The receipt is still open on the register: only a void, which takes no handle, ends it.
  EXPECT_EQ(lib.BeginSaleReceipt(kId), err::kReceiptOpen);
  EXPECT_EQ(lib.PrintReceiptVoid(kId), 0);
  const int fresh = OpenReceipt();
  EXPECT_EQ(ZNo(fresh), 4) << "a handle of this run is known";

  // Without the setting an earlier run's handle is still answered.
  Restart();
  EXPECT_EQ(ZNo(fresh), 4);
}

TEST_F(SimPersonTest, KeypadLinesAreDoneOnceBeforeTheNextCall) {
  const struct {
    const char* name;
    std::string lines;
    bool receiptOpen;
    int zno, receiptno;
    bool stillOpen;
  } cases[] = {
      {"a Z report", "z\n", false, 5, 0, false},
      {"a Z refused while a receipt is open", "z\n", true, 4, 10, true},
      {"a receipt voided", "void\n", true, 4, 10, false},
      {"two sales rung by hand", "sale 12.50\nsale 3\n", false, 4, 12, false},
      {"a sale refused while a receipt is open", "sale 5\n", true, 4, 10, true},
      {"void, then a hand sale: one more receipt", "void\nsale 7\n", true, 4, 11, false},
      {"a line not yet ended waits", "sale 5", false, 4, 10, false},
      {"unknown and bad lines do nothing", "print\nsale -3\nsale x\n", false, 4, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Keypad());
    std::filesystem::remove(dir_ / "state.txt");
    Start(Config());
    const int basket = c.receiptOpen ? OpenReceipt() : lib.BeginSaleReceipt(kId);
    if (!c.receiptOpen) lib.PrintReceiptVoid(kId);
    Type(c.lines);
    EXPECT_EQ(ZNo(basket), c.zno);
    EXPECT_EQ(ReceiptNo(basket), c.receiptno);
    EXPECT_EQ(lib.BeginSaleReceipt(kId) == err::kReceiptOpen, c.stillOpen);
    lib.PrintReceiptVoid(kId);
    // Done once, in this run and the next.
    EXPECT_EQ(ReceiptNo(basket), c.receiptno);
    Restart();
    EXPECT_EQ(ReceiptNo(basket), c.receiptno);
  }
}

// With `keypad_before_item`, lines typed before the sale reach the register between its items,
// at the same point whatever the program's speed: just before the named item of each receipt.
TEST_F(SimPersonTest, KeypadLinesNamedForAnItemWaitForThatItemOfAReceipt) {
  Start(Config("keypad_before_item = 2"));
  TReceiptItem first = Item("Su", 1, 5, 1), second = Item("Ekmek", 1, 3, 2);
  Type("void\nsale 4\n");
  const int basket = lib.BeginSaleReceipt(kId);
  EXPECT_EQ(ReceiptNo(basket), 10) << "done before the receipt's items";
  ASSERT_EQ(lib.AddItemToBasket(kId, basket, &first), 0);
  EXPECT_EQ(ReceiptNo(basket), 10) << "done before the second item";
  // Our receipt voided and one rung by hand, between the first item and the second.
  EXPECT_EQ(lib.AddItemToBasket(kId, basket, &second), err::kReceiptVoided);
  EXPECT_EQ(ReceiptNo(basket), 11);
  std::vector<std::string> order;
  for (const std::string& line : Journal()) {
    const bool wanted = line.rfind("# keypad", 0) == 0 || line.rfind("AR_add_item_to_basket", 0) == 0;
    if (wanted) order.push_back(line.substr(0, 20));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"AR_add_item_to_baske", "# keypad: void", "# keypad: sale 4",
                                             "AR_add_item_to_baske"}));

  // A receipt of one item never reaches the point: the lines wait for the next receipt's second item.
  Type("void\n");
  const int single = lib.BeginSaleReceipt(kId);
  ASSERT_EQ(lib.AddItemToBasket(kId, single, &first), 0);
  ASSERT_EQ(lib.PrintReceiptProductItems(kId, single), 0);
  ASSERT_EQ(lib.PaymentItem(kId, "NAKIT", 1, 5, single), 0);
  ASSERT_EQ(lib.DestroyBasket(kId, single), 0);
  EXPECT_EQ(ReceiptNo(single), 12);
  const int next = lib.BeginSaleReceipt(kId);
  ASSERT_EQ(lib.AddItemToBasket(kId, next, &first), 0);
  EXPECT_EQ(lib.AddItemToBasket(kId, next, &second), err::kReceiptVoided);
  const std::vector<std::string> journal = Journal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "# keypad: void"), 2);
}

TEST_F(SimPersonTest, AHandRungReceiptIsOnTheRollWithItsOwnNumber) {
  Start(Config());
  const int basket = lib.BeginSaleReceipt(kId);
  lib.PrintReceiptVoid(kId);
  Type("sale 12.50\n");
  EXPECT_EQ(ReceiptNo(basket), 11);
  const std::string roll = Roll();
  EXPECT_NE(roll.find("ELLE SATIŞ"), std::string::npos) << roll;
  EXPECT_NE(roll.find("FİŞ NO: 11"), std::string::npos) << roll;
  EXPECT_NE(roll.find("*12,50"), std::string::npos) << roll;
}

}  // namespace
}  // namespace simtest
