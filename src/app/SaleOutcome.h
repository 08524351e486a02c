#pragma once
// The outcome of a sale, decided from the register's own evidence: its last completed
// receipt number read before the first item and again after the close. Where the numbers
// cannot tell, the operator decides. Then the answer file and the wrap-up of the sale.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/SaleRecord.h"
#include "app/SaleResult.h"

struct AppContext;
struct SaleRun;

// Right after the receipt opened: the register's numbers, written into the sale record.
// On failure LastError holds why and nothing more may be sent on this receipt.
void ReadNumbersBeforeItems(SaleRun& run);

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
// The question was closed without an answer: asked again within a minute.
void OperatorClosedQuestion(AppContext& ctx);
// The operator is asked about a sale, or is about to be: the window must stay in sight.
bool OperatorQuestionPending(const AppContext& ctx);

// At most this many answers in one pass: a folder full of files left from before never holds
// a new sale back by more than one batch.
inline constexpr std::size_t kAnswersPerBatch = 25;
// Answers decided earlier whose files could not be written yet, and the files left from
// before: at most `batch` of them tried in one pass, with one status file write for the pass.
// Those still owed go behind the others, so that none of them is tried first every time.
void RetryPendingAnswers(AppContext& ctx, std::size_t batch = kAnswersPerBatch);

// An error of our own escaped the sale: nothing here throws. With the register's numbers in
// hand the sale stays in flight and the register decides on the next tick.
void AbortSale(SaleRun& run, const std::u16string& name) noexcept;

// The failure text of a sale's LastError, as the log and the wrap-up show it.
std::u16string FailureText(AppContext& ctx, std::int32_t lastError);

// Why the register's numbers cannot decide a sale, in the words of the log.
std::u16string DoubtText(Doubt why);
