#pragma once
// The LastError values of our own, beside the register's codes: why a sale ended without the
// register refusing it.

// LastError for a sale file that could not be read.
inline constexpr int kSaleNotRead = -951753;
// LastError for an invoice number the register cannot take (no digits, or beyond 32 bits).
inline constexpr int kInvoiceNumberInvalid = -951754;
// LastError for an error of our own that escaped a sale.
inline constexpr int kSaleAborted = -951755;
// LastError when the close answered success but the register completed no new receipt.
inline constexpr int kNotCompleted = -951756;
// LastError for a sale an earlier run left on the register unfinished.
inline constexpr int kSaleInterrupted = -951757;
// LastError when the sale record could not be written with the register's numbers.
inline constexpr int kRecordNotWritten = -951758;
// LastError when the operator said the receipt did not come out.
inline constexpr int kOperatorNotPrinted = -951759;
// Every LastError of our own above: each has its row of code and text in FailReason.cpp.
inline constexpr int kOwnFailures[] = {kSaleNotRead,     kInvoiceNumberInvalid, kSaleAborted,       kNotCompleted,
                                       kSaleInterrupted, kRecordNotWritten,     kOperatorNotPrinted};
