#pragma once
// One sale file turned into one fiscal receipt on the register.
struct AppContext;

// Picks the next unseen sale file, prints it and answers with its result file.
void ProcessNextSale(AppContext& ctx);

// LastError for a sale file that could not be read.
inline constexpr int kSaleNotRead = -951753;
// LastError for an invoice number the register cannot take (no digits, or beyond 32 bits).
inline constexpr int kInvoiceNumberInvalid = -951754;
// LastError for an error of our own that escaped a sale.
inline constexpr int kSaleAborted = -951755;
