#pragma once
// The register's numbers for a sale: its last completed receipt, read right after the receipt
// opened and again when the outcome is weighed.
#include <cstdint>
#include <optional>
#include <string>

#include "app/sale/SaleRecord.h"

struct AppContext;
struct SaleRun;

// The register's numbers with this handle; nullopt (and the last code) when it did not answer.
std::optional<RegisterNumbers> AskNumbers(AppContext& ctx, std::int32_t handle, std::int32_t* code);

// Right after the receipt opened: the register's numbers, written into the sale record.
// On failure LastError holds why and nothing more may be sent on this receipt.
void ReadNumbersBeforeItems(SaleRun& run);

// "7 / Fiş No: 41", as the log and the question show a receipt's numbers.
std::u16string NumbersText(const RegisterNumbers& n);
