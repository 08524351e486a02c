#include "app/sale/QuestionNumbers.h"

#include <cstdint>
#include <limits>

#include "common/NumberText.h"
#include "app/sale/SaleTexts.h"

std::optional<RegisterNumbers> OurReceiptIfPrinted(const SaleInFlight& sale) {
  if (!sale.before) return std::nullopt;
  if (sale.undecided && sale.undecided->why == Doubt::RecordDamaged) return std::nullopt;
  if (sale.before->receiptno == std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return RegisterNumbers{sale.before->zno, sale.before->receiptno + 1};
}

std::optional<std::u16string> WhyNotOurReceipt(const SaleInFlight& sale, const std::u16string& zno,
                                               const std::u16string& receiptno, RegisterNumbers* taken) {
  const auto z = ParseInt32(zno);
  const auto r = ParseInt32(receiptno);
  if (!z || !r || *z <= 0 || *r <= 0) return std::u16string(sale_text::kOperatorNumbersInvalid);
  if (const auto ours = OurReceiptIfPrinted(sale)) {
    if (*z != ours->zno) return sale_text::kOperatorOtherZ + IntText(ours->zno) + sale_text::kOperatorOtherZEnd;
    if (*r < ours->receiptno) {
      return sale_text::kOperatorEarlierReceipt + IntText(sale.before->receiptno) +
             sale_text::kOperatorEarlierReceiptEnd;
    }
  }
  if (taken) *taken = RegisterNumbers{*z, *r};
  return std::nullopt;
}

std::optional<RegisterNumbers> RegisterNumbersNow(const SaleInFlight& sale) {
  if (sale.lastSeen) return sale.lastSeen;
  if (sale.undecided && sale.undecided->seen) return sale.undecided->seen;
  return std::nullopt;
}
