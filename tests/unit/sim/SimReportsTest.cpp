#include <functional>

#include "SimFixture.h"

namespace simtest {
namespace {

namespace err = sim::err;

struct ZCase {
  const char* name;
  const char* config;
  std::function<void(DeviceLibrary&)> before;  // what happens before the Z report
  int expected;
};

TEST_F(SimTest, ZReportNeedsALoginAndRunsOncePerDay) {
  const auto login = [](int password) {
    return [password](DeviceLibrary& l) { l.LoginAdmin(kId, password); };
  };
  const ZCase cases[] = {
      {"accepted login", "", login(1234), 0},
      {"no password configured: any login", "", login(7), 0},
      {"no login", "", [](DeviceLibrary&) {}, err::kAdminRequired},
      {"configured password", "admin_password = 4321", login(4321), 0},
      {"wrong password", "admin_password = 4321", login(1234), err::kWrongPassword},
      {"a later right login wins", "admin_password = 4321",
       [](DeviceLibrary& l) {
         EXPECT_EQ(l.LoginAdmin(kId, 1), err::kWrongPassword);
         EXPECT_EQ(l.LoginAdmin(kId, 4321), 0);
       },
       0},
      {"already taken today", "z_taken = 1", login(1234), err::kZAlreadyTaken},
      {"second Z of the day", "",
       [](DeviceLibrary& l) {
         l.LoginAdmin(kId, 1);
         EXPECT_EQ(l.PrintDailyZReport(kId), 0);
         l.LoginAdmin(kId, 1);
       },
       err::kZAlreadyTaken},
      {"a login admits one attempt", "",
       [](DeviceLibrary& l) {
         l.LoginAdmin(kId, 1);
         EXPECT_EQ(l.PrintDailyZReport(kId), 0);
       },
       err::kAdminRequired},
      {"a refused Z still uses up the login", "admin_password = 5",
       [](DeviceLibrary& l) {
         l.LoginAdmin(kId, 6);
         EXPECT_EQ(l.PrintDailyZReport(kId), err::kWrongPassword);
       },
       err::kAdminRequired},
      {"receipt open", "",
       [](DeviceLibrary& l) {
         l.BeginSaleReceipt(kId);
         l.LoginAdmin(kId, 1);
       },
       err::kReceiptOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.config);
    c.before(lib);
    EXPECT_EQ(lib.PrintDailyZReport(kId), c.expected);
  }
}

TEST_F(SimTest, ZReportStartsANewDay) {
  Start("zno = 12\nreceiptno = 30");
  const int basket = lib.BeginSaleReceipt(kId);
  TReceiptItem item = Item("Su", 3, 5, 4);
  ASSERT_EQ(lib.AddItemToBasket(kId, basket, &item), 0);
  ASSERT_EQ(lib.PrintReceiptProductItems(kId, basket), 0);
  ASSERT_EQ(lib.PaymentItem(kId, "K.KARTI", 3, 15, basket), 0);
  ASSERT_EQ(lib.DestroyBasket(kId, basket), 0);
  ASSERT_EQ(ReceiptNo(basket), 31);

  ASSERT_EQ(lib.LoginAdmin(kId, 1234), 0);
  ASSERT_EQ(lib.PrintDailyZReport(kId), 0);
  int zno = -1;
  ASSERT_EQ(lib.GetZNo(kId, basket, &zno), 0);
  EXPECT_EQ(zno, 13);
  EXPECT_EQ(ReceiptNo(basket), 0) << "receipt numbers start again under the new Z number";
  EXPECT_EQ(lib.PrintReceiptVoid(kId), err::kNothingToVoid) << "the report sealed the receipt";

  const std::string roll = Roll();
  const auto report = roll.find("Z RAPORU");
  ASSERT_NE(report, std::string::npos) << roll;
  const std::string tail = roll.substr(report);
  for (const char* expected : {"FİŞ SAYISI", "*15,00", "GÜN SONU"}) {
    EXPECT_NE(tail.find(expected), std::string::npos) << expected << "\n" << tail;
  }
  const std::string zLine = "Z NO" + std::string(34, ' ') + "12";  // the day it closed
  EXPECT_NE(tail.find(zLine), std::string::npos) << tail;
}

TEST_F(SimTest, XReportChangesNothingAndRefusesAnOpenReceipt) {
  EXPECT_EQ(lib.PrintDailyXReport(kId), 0);
  EXPECT_EQ(lib.PrintDailyXReport(kId), 0);
  ASSERT_EQ(lib.LoginAdmin(kId, 1), 0);
  EXPECT_EQ(lib.PrintDailyZReport(kId), 0) << "X reports do not use up the day's Z";
  const int basket = lib.BeginSaleReceipt(kId);
  EXPECT_EQ(lib.PrintDailyXReport(kId), err::kReceiptOpen);
  EXPECT_EQ(ReceiptNo(basket), 0);
  EXPECT_NE(Roll().find("X RAPORU"), std::string::npos);
}

}  // namespace
}  // namespace simtest
