#include <cstring>
#include <functional>

#include "SimFixture.h"

namespace simtest {
namespace {

namespace err = sim::err;

// A receipt of two items, 2 x 2.50 and 1 x 27.00: total 32.00.
int OpenTwoItemReceipt(DeviceLibrary& lib) {
  const int basket = lib.BeginSaleReceipt(kId);
  TReceiptItem bread = Item("Ekmek", 2, 2.5, 2);
  TReceiptItem cheese = Item("Peynir", 1, 27, 1);
  EXPECT_EQ(lib.AddItemToBasket(kId, basket, &bread), 0);
  EXPECT_EQ(lib.AddItemToBasket(kId, basket, &cheese), 0);
  EXPECT_EQ(lib.PrintReceiptProductItems(kId, basket), 0);
  return basket;
}

struct NumberingCase {
  const char* name;
  const char* config;
  std::function<void(DeviceLibrary&)> receipts;
  int expectedReceiptNo;
  int expectedZNo;
};

TEST_F(SimTest, ReceiptNumberAdvancesOnlyForCompletedReceipts) {
  const NumberingCase cases[] = {
      {"paid in full", "",
       [](DeviceLibrary& l) {
         const int b = OpenTwoItemReceipt(l);
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 32, b), 0);
         EXPECT_EQ(l.DestroyBasket(kId, b), 0);
       },
       1, 1},
      {"card and cash, with change", "",
       [](DeviceLibrary& l) {
         const int b = OpenTwoItemReceipt(l);
         EXPECT_EQ(l.PaymentItem(kId, "K.KARTI", 3, 20, b), 0);
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 50, b), 0);
         EXPECT_EQ(l.DestroyBasket(kId, b), 0);
       },
       1, 1},
      {"two receipts after configured numbers", "receiptno = 41\nzno = 7",
       [](DeviceLibrary& l) {
         for (int i = 0; i < 2; ++i) {
           const int b = OpenTwoItemReceipt(l);
           EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 32, b), 0);
           EXPECT_EQ(l.DestroyBasket(kId, b), 0);
         }
       },
       43, 7},
      {"short by one kuruş", "",
       [](DeviceLibrary& l) {
         const int b = OpenTwoItemReceipt(l);
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 31.99, b), 0);
         EXPECT_EQ(l.DestroyBasket(kId, b), err::kClosedUnpaid);
       },
       0, 1},
      {"closed without payment", "",
       [](DeviceLibrary& l) {
         const int b = OpenTwoItemReceipt(l);
         EXPECT_EQ(l.DestroyBasket(kId, b), err::kClosedUnpaid);
         EXPECT_EQ(l.PrintReceiptVoid(kId), 0);
       },
       0, 1},
      {"empty receipt", "",
       [](DeviceLibrary& l) {
         const int b = l.BeginSaleReceipt(kId);
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 5, b), err::kBasketEmpty);
         EXPECT_EQ(l.DestroyBasket(kId, b), err::kClosedUnpaid);
       },
       0, 1},
      {"voided while open", "",
       [](DeviceLibrary& l) {
         const int b = OpenTwoItemReceipt(l);
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 32, b), 0);
         EXPECT_EQ(l.PrintReceiptVoid(kId), 0);
         EXPECT_EQ(l.DestroyBasket(kId, b), err::kReceiptVoided);
       },
       0, 1},
      {"voided while open, on a register that numbers voided receipts", "void_takes_number = 1",
       [](DeviceLibrary& l) {
         const int b = OpenTwoItemReceipt(l);
         EXPECT_EQ(l.PrintReceiptVoid(kId), 0);
         EXPECT_EQ(l.DestroyBasket(kId, b), err::kReceiptVoided);
       },
       1, 1},
      {"a completed receipt cannot be voided", "",
       [](DeviceLibrary& l) {
         const int b = OpenTwoItemReceipt(l);
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 32, b), 0);
         EXPECT_EQ(l.DestroyBasket(kId, b), 0);
         EXPECT_EQ(l.PrintReceiptVoid(kId), err::kNothingToVoid);
       },
       1, 1},
      {"a void after the next receipt opened leaves the earlier one", "",
       [](DeviceLibrary& l) {
         int b = OpenTwoItemReceipt(l);
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 32, b), 0);
         EXPECT_EQ(l.DestroyBasket(kId, b), 0);
         b = OpenTwoItemReceipt(l);
         EXPECT_EQ(l.PrintReceiptVoid(kId), 0);
         EXPECT_EQ(l.PrintReceiptVoid(kId), err::kNothingToVoid);
       },
       1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.config);
    c.receipts(lib);
    const int any = 1;  // the numbers are the register's, whichever issued basket asks
    int zno = -1;
    EXPECT_EQ(lib.GetZNo(kId, any, &zno), 0);
    EXPECT_EQ(zno, c.expectedZNo);
    EXPECT_EQ(ReceiptNo(any), c.expectedReceiptNo);
  }
}

TEST_F(SimTest, SubtotalCountsItemsAdjustmentsAndTheUntaxedAmount) {
  const int basket = OpenTwoItemReceipt(lib);
  double subtotal = -1;
  ASSERT_EQ(lib.ReceiptSubtotal(kId, basket, &subtotal), 0);
  EXPECT_EQ(subtotal, 32);
  ASSERT_EQ(lib.ReceiptAdjustment(kId, "Peynir", 1.5, basket), 0);
  ASSERT_EQ(lib.ReceiptAdjustment(kId, "INDIRIM 1", 0.1, basket), 0);
  ASSERT_EQ(lib.ReceiptSubtotal(kId, basket, &subtotal), 0);
  EXPECT_EQ(subtotal, 30.4);
  ASSERT_EQ(lib.PrintPharmacyItem(kId, "12345678901", 3.35), 0);
  ASSERT_EQ(lib.ReceiptSubtotal(kId, basket, &subtotal), 0);
  EXPECT_EQ(subtotal, 33.75);
  EXPECT_EQ(lib.PaymentItem(kId, "NAKIT", 1, 33.74, basket), 0);
  EXPECT_EQ(lib.PaymentItem(kId, "ACIK HESAP", 1, 0.01, basket), 0);
  EXPECT_EQ(lib.PaymentItem(kId, "NAKIT", 1, 1, basket), err::kAlreadyPaid);
  EXPECT_EQ(lib.DestroyBasket(kId, basket), 0);
  EXPECT_EQ(ReceiptNo(basket), 1);
}

TEST_F(SimTest, HandlesAdvanceAndOnlyTheOpenOneIsABasket) {
  const int first = lib.BeginSaleReceipt(kId);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(lib.BeginSaleReceipt(kId), err::kReceiptOpen);
  TReceiptItem item = Item("Su", 1, 5, 4);
  EXPECT_EQ(lib.AddItemToBasket(kId, first + 1, &item), err::kBadHandle);
  EXPECT_EQ(lib.AddItemToBasket(kId, -41, &item), err::kBadHandle);
  EXPECT_EQ(lib.DestroyBasket(kId, first), err::kClosedUnpaid);
  EXPECT_EQ(lib.AddItemToBasket(kId, first, &item), err::kBadHandle) << "destroyed";
  EXPECT_EQ(lib.BeginSaleReceipt(kId), 2);
  int number = -1;
  EXPECT_EQ(lib.GetReceiptNo(kId, 3, &number), err::kBadHandle) << "never issued";
  EXPECT_EQ(number, -1);
}

struct RefusalCase {
  const char* name;
  std::function<int(DeviceLibrary&, int basket)> call;
  int expected;
};

TReceiptItem Described(const char* bytes, std::size_t size) {
  TReceiptItem item = Item("x", 1, 1, 1);
  std::memset(item.description, 0, sizeof item.description);
  std::memcpy(item.description, bytes, size);
  return item;
}

// Each call on a receipt holding 2 x 2.50 + 1 x 27.00 = 32.00.
TEST_F(SimTest, BasketCallsRefuseWhatARegisterWouldRefuse) {
  const auto add = [](TReceiptItem item) {
    return [item](DeviceLibrary& l, int b) mutable { return l.AddItemToBasket(kId, b, &item); };
  };
  const RefusalCase cases[] = {
      {"section 0", add(Item("Su", 1, 5, 0)), err::kBadSection},
      {"section 9", add(Item("Su", 1, 5, 9)), err::kBadSection},
      {"quantity 0", add(Item("Su", 0, 5, 1)), err::kBadAmount},
      {"negative quantity", add(Item("Su", -2.5, 5, 1)), err::kBadAmount},
      {"gross price missing (-1)", add(Item("Su", 1, -1, 1)), err::kBadAmount},
      {"empty description", add(Described("", 0)), err::kBadItem},
      {"24 bytes without NUL", add(Described("ABCDEFGHIJKLMNOPQRSTUVWX", 24)), err::kBadItem},
      {"23 bytes and NUL", add(Described("ABCDEFGHIJKLMNOPQRSTUVW", 23)), 0},
      {"null item", [](DeviceLibrary& l, int b) { return l.AddItemToBasket(kId, b, nullptr); },
       err::kMissingArgument},
      {"discount above the total",
       [](DeviceLibrary& l, int b) { return l.ReceiptAdjustment(kId, "X", 32.01, b); },
       err::kAdjustmentTooLarge},
      {"discount of the whole total",
       [](DeviceLibrary& l, int b) { return l.ReceiptAdjustment(kId, "X", 32, b); }, 0},
      {"discount of 0", [](DeviceLibrary& l, int b) { return l.ReceiptAdjustment(kId, "X", 0, b); },
       err::kBadAmount},
      {"payment type 2", [](DeviceLibrary& l, int b) { return l.PaymentItem(kId, "X", 2, 5, b); },
       err::kBadPaymentType},
      {"payment of 0", [](DeviceLibrary& l, int b) { return l.PaymentItem(kId, "X", 1, 0, b); },
       err::kBadAmount},
      {"item after a payment",
       [](DeviceLibrary& l, int b) {
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 10, b), 0);
         TReceiptItem item = Item("Su", 1, 5, 1);
         return l.AddItemToBasket(kId, b, &item);
       },
       err::kPaymentStarted},
      {"discount after a payment",
       [](DeviceLibrary& l, int b) {
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 10, b), 0);
         return l.ReceiptAdjustment(kId, "X", 1, b);
       },
       err::kPaymentStarted},
      {"untaxed amount after a payment",
       [](DeviceLibrary& l, int b) {
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 10, b), 0);
         return l.PrintPharmacyItem(kId, "1", 1);
       },
       err::kPaymentStarted},
      {"payment after the total is covered",
       [](DeviceLibrary& l, int b) {
         EXPECT_EQ(l.PaymentItem(kId, "NAKIT", 1, 40, b), 0);
         return l.PaymentItem(kId, "K.KARTI", 3, 1, b);
       },
       err::kAlreadyPaid},
      {"subtotal before the new item is printed",
       [](DeviceLibrary& l, int b) {
         TReceiptItem item = Item("Su", 1, 5, 1);
         EXPECT_EQ(l.AddItemToBasket(kId, b, &item), 0);
         double subtotal = 0;
         return l.ReceiptSubtotal(kId, b, &subtotal);
       },
       err::kItemsNotPrinted},
      {"payment before the new item is printed",
       [](DeviceLibrary& l, int b) {
         TReceiptItem item = Item("Su", 1, 5, 1);
         EXPECT_EQ(l.AddItemToBasket(kId, b, &item), 0);
         return l.PaymentItem(kId, "NAKIT", 1, 40, b);
       },
       err::kItemsNotPrinted},
      {"info line style 5", [](DeviceLibrary& l, int) { return l.PrintInfoLines(kId, 5, 2, "X"); },
       err::kInvalidArgument},
      {"e-invoice kind 2", [](DeviceLibrary&, int) { return AR_ebill_info_receipt(kId, "1", 2); },
       err::kInvalidArgument},
      {"e-archive kind 0",
       [](DeviceLibrary&, int) { return AR_earchive_info_receipt(kId, "1", 0); },
       err::kInvalidArgument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    const int basket = OpenTwoItemReceipt(lib);
    EXPECT_EQ(c.call(lib, basket), c.expected);
  }
}

TEST_F(SimTest, ReceiptOnlyCallsNeedAnOpenReceipt) {
  EXPECT_EQ(lib.PrintInfoLines(kId, 2, 2, "URUNLER"), err::kNoOpenReceipt);
  EXPECT_EQ(lib.PrintPharmacyItem(kId, "1", 2), err::kNoOpenReceipt);
  EXPECT_EQ(lib.BillInfoReceipt(kId, "1", "ABC", 123), err::kNoOpenReceipt);
  EXPECT_EQ(lib.EBillInfoReceipt(kId, "1"), err::kNoOpenReceipt);
  EXPECT_EQ(lib.EArchiveInfoReceipt(kId, "1"), err::kNoOpenReceipt);
  EXPECT_EQ(lib.PrintReceiptVoid(kId), err::kNothingToVoid);
  EXPECT_EQ(lib.FeedPrinterPaper(kId, 1), 0) << "paper feeds any time";
}

TEST_F(SimTest, AVoidedReceiptAnswersItsOwnCodeForLaterBasketCalls) {
  const int basket = OpenTwoItemReceipt(lib);
  ASSERT_EQ(lib.PrintReceiptVoid(kId), 0);
  TReceiptItem item = Item("Su", 1, 5, 1);
  double subtotal = -1;
  EXPECT_EQ(lib.AddItemToBasket(kId, basket, &item), err::kReceiptVoided);
  EXPECT_EQ(lib.ReceiptSubtotal(kId, basket, &subtotal), err::kReceiptVoided);
  EXPECT_EQ(subtotal, -1);
  EXPECT_EQ(lib.PaymentItem(kId, "NAKIT", 1, 5, basket), err::kReceiptVoided);
  EXPECT_EQ(lib.BeginSaleReceipt(kId), basket + 1);
}

TEST_F(SimTest, ThePaperRollShowsTheReceiptForAPerson) {
  const int basket = lib.BeginSaleReceipt(kId);
  TReceiptItem item = Item(
      "\xDE"
      "eker",
      2, 2.5, 2);  // Windows-1254 Ş
  ASSERT_EQ(lib.AddItemToBasket(kId, basket, &item), 0);
  ASSERT_EQ(lib.PrintReceiptProductItems(kId, basket), 0);
  ASSERT_EQ(lib.PaymentItem(kId, "NAKIT", 1, 10, basket), 0);
  ASSERT_EQ(lib.DestroyBasket(kId, basket), 0);
  const int voided = OpenTwoItemReceipt(lib);
  ASSERT_EQ(lib.PrintReceiptVoid(kId), 0);
  (void)voided;

  const std::string roll = Roll();
  for (const char* expected : {"SİMÜLATÖR ÖKC", "Şeker", "  2 x 2,50", "*5,00", "PARA ÜSTÜ",
                               "*5,00", "FİŞ NO: 1", "Z NO: 1", "Peynir", "FİŞ İPTAL EDİLDİ"}) {
    EXPECT_NE(roll.find(expected), std::string::npos) << expected << "\n" << roll;
  }
}

}  // namespace
}  // namespace simtest
