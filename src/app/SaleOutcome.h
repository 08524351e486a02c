#pragma once
// The outcome of a sale, decided from the register's own evidence: its last completed
// receipt number read before the first item and again after the close. Then the answer file
// and the wrap-up of the sale in the log.
#include <cstdint>
#include <string>

struct AppContext;

// Right after the receipt opened: the register's numbers, written into the sale record.
// On failure LastError holds why and nothing more may be sent on this receipt.
void ReadNumbersBeforeItems(AppContext& ctx);

// Asks the register about the sale in flight and answers it: .done when the register
// completed a new receipt, else the receipt is voided and the sale answered .fail. While the
// register cannot be asked the sale stays in flight (said once in the log and the balloon).
void ConcludeSale(AppContext& ctx);

// Answers decided earlier whose files could not be written yet.
void RetryPendingAnswers(AppContext& ctx);

// An error of our own escaped the sale: nothing here throws. With the register's numbers in
// hand the sale stays in flight and the register decides on the next tick.
void AbortSale(AppContext& ctx, const std::u16string& name) noexcept;

// The failure text of LastError, as the log and the wrap-up show it.
std::u16string FailureText(AppContext& ctx);
