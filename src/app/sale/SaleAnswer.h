#pragma once
// The answer step of a sale: the verdict written down (record, status file, log), the answer
// handed to the sale file, and the answers still owed tried again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/sale/SaleRecord.h"

struct AppContext;
struct SaleRun;

// The register completed the receipt: .done with its numbers. Ends the sale in flight.
void Printed(SaleRun& run, const std::u16string& name, RegisterNumbers numbers);
// It completed none: the receipt is voided, .fail with its reason. Ends the sale in flight.
void NotPrinted(SaleRun& run, const std::u16string& name);

// At most this many answers, or this long, in one pass: a folder full of files left from before
// never holds a new sale back by more than one batch (a durable answer takes tens of
// milliseconds on a slow disk).
inline constexpr std::size_t kAnswersPerBatch = 25;
inline constexpr std::int64_t kBatchMs = 250;
// Answers decided earlier whose files could not be written yet, and the files left from
// before: at most `batch` of them (and what kBatchMs allows) tried in one pass, with one status
// file write for the pass.
// Those still owed go behind the others, so that none of them is tried first every time.
void RetryPendingAnswers(AppContext& ctx, std::size_t batch = kAnswersPerBatch);

// The reason a LastError carries: ours from its row, the register's with its own text and code.
std::u16string ReasonText(AppContext& ctx, std::int32_t code);
// The failure text of a sale's LastError, as the log and the wrap-up show it.
std::u16string FailureText(AppContext& ctx, std::int32_t lastError);
