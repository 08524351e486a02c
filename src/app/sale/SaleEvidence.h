#pragma once
// The rule of evidence: what the register's numbers say about one receipt. Pure, so that
// every case of it is one row of a table.
#include <cstdint>
#include <optional>
#include <string>

#include "app/sale/SaleRecord.h"

// How long a register may stay silent before the person at the till is asked.
inline constexpr std::int64_t kSilenceBeforeAskingMs = 30000;

enum class Verdict { Printed, NotPrinted, KeepAsking, Undecided };

struct Evidence {
  Verdict verdict = Verdict::KeepAsking;
  Doubt why = Doubt::Silent;  // for Undecided
  bool operator==(const Evidence&) const = default;
};

// before: the numbers read right after the receipt opened (none: nothing was sent beyond the
// opening). now: the numbers read now (none: the register did not give them). silentMs: how
// long the register has not given them. voidSent: a void went to the register meanwhile.
Evidence WeighEvidence(const std::optional<RegisterNumbers>& before,
                       const std::optional<RegisterNumbers>& now, bool recordDamaged,
                       std::int64_t silentMs, bool voidSent);

// Why the register's numbers cannot decide a sale, in the words of the log.
std::u16string DoubtText(Doubt why);
