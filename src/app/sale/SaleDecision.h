#pragma once
// The outcome of a sale, decided from the register's own evidence: its last completed
// receipt number read before the first item and again after the close. Where the numbers
// cannot tell, the operator decides.
#include <optional>
#include <string>

#include "app/sale/SaleResult.h"

struct AppContext;
struct SaleRun;

// Asks the register about the sale in flight and answers it: .done when the register
// completed our receipt, .fail (after a void) when it completed none. While the register
// cannot be asked the sale stays in flight (said once in the log and the balloon); when its
// numbers cannot decide, the operator is asked. The run's result says which.
void ConcludeSale(SaleRun& run);

// The operator's answer about the undecided sale and what it decided; nullopt when it was not
// taken (numbers that are not whole positive numbers, or a sale tick still running), NoSale
// when no sale was waiting for it any more.
std::optional<SaleResult> DecideByOperator(AppContext& ctx, bool printed, const std::u16string& zno,
                                           const std::u16string& receiptno);

// An error of our own escaped the sale: nothing here throws. With the register's numbers in
// hand the sale stays in flight and the register decides on the next tick.
void AbortSale(SaleRun& run, const std::u16string& name) noexcept;
