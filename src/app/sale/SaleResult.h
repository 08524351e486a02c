#pragma once
// What one pass of the sale road decided, for the window's status file and the checker: read
// from here, never pieced together again from the log or the answer files.
#include <optional>
#include <string>
#include <vector>

#include "app/outside/FailReason.h"
#include "app/sale/SaleRecord.h"

enum class SaleVerdict {
  NoSale,      // nothing was taken or decided in this pass
  Printed,     // the register completed the receipt: answered .done
  NotPrinted,  // it completed none: answered .fail
  Open,        // still on the register: waiting for its numbers or for the operator
};

struct SaleResult {
  SaleVerdict verdict = SaleVerdict::NoSale;
  std::u16string name;  // the sale file
  // False when the answer is owed: its file could not be written yet.
  bool answered = false;
  RegisterNumbers numbers;            // of the printed receipt
  std::optional<FailReason> reason;   // why it was not printed: the code, the register's answer, the refusal
  std::optional<Undecided> undecided; // why it is open, when the register's numbers cannot decide
  std::vector<std::u16string> lines;  // the result lines of the wrap-up, as logged
  std::u16string invoiceNumber;       // the sale's invoice number as read, for a refused one
};
