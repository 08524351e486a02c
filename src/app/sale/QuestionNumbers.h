#pragma once
// The numbers the operator's question offers and takes. Our receipt, had it completed, is the
// one after the last completed receipt read right after ours opened, on the same Z: no Z can
// be taken while a receipt is open. Pure, so that every case is one row of a table.
#include <optional>
#include <string>

#include "app/sale/SaleRecord.h"

// Our receipt's numbers had it completed; nullopt when the numbers read after it opened are
// not known (nothing read, or a damaged record whose numbers cannot be trusted).
std::optional<RegisterNumbers> OurReceiptIfPrinted(const SaleInFlight& sale);

// Why typed numbers cannot be our receipt, in the words the dialog shows; nullopt when they
// can. Numbers must be whole and positive whatever else is known.
std::optional<std::u16string> WhyNotOurReceipt(const SaleInFlight& sale, const std::u16string& zno,
                                               const std::u16string& receiptno, RegisterNumbers* taken);

// The register's numbers as the program saw them last, for the question's text.
std::optional<RegisterNumbers> RegisterNumbersNow(const SaleInFlight& sale);
