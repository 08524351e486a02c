#include "app/sale/SaleEvidence.h"

#include "app/sale/SaleTexts.h"

Evidence WeighEvidence(const std::optional<RegisterNumbers>& before,
                       const std::optional<RegisterNumbers>& now, bool recordDamaged,
                       std::int64_t silentMs, bool voidSent) {
  // What was sent is unknown: the numbers cannot tell anything.
  if (recordDamaged) return {Verdict::Undecided, Doubt::RecordDamaged};
  // Nothing beyond the opening reached the register: it cannot have completed a receipt.
  if (!before) return {Verdict::NotPrinted};
  if (!now) {
    if (silentMs >= kSilenceBeforeAskingMs) return {Verdict::Undecided, Doubt::Silent};
    return {Verdict::KeepAsking};
  }
  // A Z in between starts the numbers again; the receipt may have come out before it.
  if (now->zno != before->zno) return {Verdict::Undecided, Doubt::DayClosed};
  const std::int64_t moved = std::int64_t{now->receiptno} - before->receiptno;
  // A register that numbers voided receipts moves by one for a void as well.
  if (moved == 1) return voidSent ? Evidence{Verdict::Undecided, Doubt::Voided} : Evidence{Verdict::Printed};
  if (moved == 0) return {Verdict::NotPrinted};
  // More than ours came out (receipts rung on the keypad), or the count went back.
  return {Verdict::Undecided, moved > 1 ? Doubt::Jumped : Doubt::WentBack};
}

std::u16string DoubtText(Doubt why) {
  switch (why) {
    case Doubt::DayClosed: return sale_text::kWhyDayClosed;
    case Doubt::Jumped: return sale_text::kWhyJumped;
    case Doubt::WentBack: return sale_text::kWhyWentBack;
    case Doubt::RecordDamaged: return sale_text::kWhyDamaged;
    case Doubt::Silent: return sale_text::kWhySilent;
    case Doubt::Voided: return sale_text::kWhyVoided;
  }
  return {};
}
