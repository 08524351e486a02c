#pragma once
// Splitting an invoice number into the series and the sequence number the register takes.
#include <cstdint>
#include <optional>
#include <string>

struct InvoiceNumber {
  std::u16string series;
  std::u16string digits;  // the run of digits at the end
};

// ABC000123 -> ABC and 000123; 12A12 -> A and 12 (every occurrence of the run is removed).
InvoiceNumber SplitInvoiceNumber(const std::u16string& number);

// The sequence number as the register takes it; nullopt when empty or beyond 32 bits.
std::optional<std::int32_t> SequenceNumber(const InvoiceNumber& number);
