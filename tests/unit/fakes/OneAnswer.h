#pragma once
// The rule every sale test ends on: one answer that agrees with the register, nothing left.
#include <gtest/gtest.h>

#include <string>

#include "app/sale/SaleRecord.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

// Exactly one answer for s1 (the register's next receipt is Z 7, receipt 41), agreeing with
// the register, at most one receipt, and neither the sale file nor the record left.
inline void ExpectOneTrueAnswer(const AppHarness& app, const std::string& sale) {
  const bool printed = app.RegisterNumbers().second == 41;
  if (printed) {
    EXPECT_EQ(app.ReadDataFile(u"s1.done"), DoneFile(7, 41));
    EXPECT_FALSE(app.DataFileExists(u"s1.fail"));
  } else {
    EXPECT_EQ(app.ReadDataFile(u"s1.fail"), sale);
    EXPECT_FALSE(app.DataFileExists(u"s1.done"));
  }
  EXPECT_FALSE(app.DataFileExists(u"s1.xml"));
  EXPECT_FALSE(app.DataFileExists(kSaleRecordName));
  EXPECT_LE(app.Calls("AR_begin_sale_receipt").size(), 1u) << "printed twice";
}
