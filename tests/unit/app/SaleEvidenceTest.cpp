// The rule of evidence alone: the register's numbers before the receipt and now.
#include <gtest/gtest.h>

#include "app/sale/SaleEvidence.h"

namespace {

TEST(SaleEvidence, TheNumbersDecideOnlyWhatTheyCanProve) {
  using N = RegisterNumbers;
  const std::optional<N> none;
  const struct {
    const char* name;
    std::optional<N> before, now;
    bool damaged;
    std::int64_t silentMs;
    Evidence expected;
    bool voidSent = false;
  } cases[] = {
      {"same Z, one more receipt", N{7, 40}, N{7, 41}, false, 0, {Verdict::Printed}},
      {"same Z, receipt number unchanged", N{7, 40}, N{7, 40}, false, 0, {Verdict::NotPrinted}},
      {"same Z, two more receipts", N{7, 40}, N{7, 42}, false, 0, {Verdict::Undecided, Doubt::Jumped}},
      {"same Z, receipt number back", N{7, 40}, N{7, 39}, false, 0, {Verdict::Undecided, Doubt::WentBack}},
      {"a Z in between, numbers from 0", N{7, 40}, N{8, 0}, false, 0, {Verdict::Undecided, Doubt::DayClosed}},
      {"a Z in between and one receipt", N{7, 40}, N{8, 1}, false, 0, {Verdict::Undecided, Doubt::DayClosed}},
      {"Z back, receipt +1", N{7, 40}, N{6, 41}, false, 0, {Verdict::Undecided, Doubt::DayClosed}},
      {"largest receipt number", N{7, 2147483646}, N{7, 2147483647}, false, 0, {Verdict::Printed}},
      {"number wrapped round", N{7, 2147483647}, N{7, -2147483647 - 1}, false, 0,
       {Verdict::Undecided, Doubt::WentBack}},
      {"silent, just now", N{7, 40}, none, false, 0, {Verdict::KeepAsking}},
      {"silent, just under 30 s", N{7, 40}, none, false, 29999, {Verdict::KeepAsking}},
      {"silent for 30 s", N{7, 40}, none, false, 30000, {Verdict::Undecided, Doubt::Silent}},
      {"nothing sent beyond the opening", none, none, false, 0, {Verdict::NotPrinted}},
      {"nothing sent, register silent long", none, none, false, 90000, {Verdict::NotPrinted}},
      {"damaged record, numbers +1", N{7, 40}, N{7, 41}, true, 0, {Verdict::Undecided, Doubt::RecordDamaged}},
      {"damaged record, nothing known", none, N{7, 41}, true, 0, {Verdict::Undecided, Doubt::RecordDamaged}},
      // A void of ours while the receipt was on the register: one more may be the void's number.
      {"voided meanwhile, one more receipt", N{7, 40}, N{7, 41}, false, 0, {Verdict::Undecided, Doubt::Voided},
       true},
      {"voided meanwhile, number unchanged", N{7, 40}, N{7, 40}, false, 0, {Verdict::NotPrinted}, true},
      {"voided meanwhile, two more receipts", N{7, 40}, N{7, 42}, false, 0, {Verdict::Undecided, Doubt::Jumped},
       true},
      {"voided meanwhile, a Z in between", N{7, 40}, N{8, 1}, false, 0, {Verdict::Undecided, Doubt::DayClosed},
       true},
      {"voided before anything was sent", none, N{7, 41}, false, 0, {Verdict::NotPrinted}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Evidence e = WeighEvidence(c.before, c.now, c.damaged, c.silentMs, c.voidSent);
    EXPECT_EQ(e.verdict, c.expected.verdict);
    if (c.expected.verdict == Verdict::Undecided) EXPECT_EQ(e.why, c.expected.why);
  }
}

}  // namespace
