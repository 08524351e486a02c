#pragma once
// The answer files of a sale file: the .done, the .fail and its reason file, written onto the
// sale file they were decided for.
#include <cstdint>
#include <optional>
#include <string>

#include "common/TextLines.h"
#include "app/outside/FailReason.h"
#include "app/sale/SaleRecord.h"

struct AppContext;

// Deletes stale results of the sale, logs its opening line; returns the path to read.
std::u16string OpenSaleFile(AppContext& ctx, const std::u16string& name);

// Hands a decided answer to the sale file it was decided for; prints nothing. Printed: the
// three result lines (DoneLines) written whole over base name + "done", once (the answer's
// written flag), then the sale file goes. Not printed: the reason file, then the sale file
// becomes base name + "fail", unchanged. Either replaces the other's old result files first, so
// a .done and a .fail never stand side by side. The sale file is removed only while it is still
// the file answered: a new file under the name is left alone, and the name is free as soon as
// the answered file is gone. A file with other bytes under the name gets no answer: the
// decided outcome is said in the log. Owed when the sale file is not known to be gone; the
// sale file then stays where it is, so no sale is lost and the answer can be tried again.
// Writes the answer files and nothing else: what the status file says of it is the caller's.
enum class Delivery { Answered, Gone, Replaced, Owed };
struct Delivered {
  Delivered(Delivery how, FailCode code = FailCode::ProgramError) : delivery(how), failCode(code) {}
  Delivery delivery;
  FailCode failCode;  // of a .fail answered: its reason file's code
};
Delivered DeliverAnswer(AppContext& ctx, PendingAnswer& answer);
// Says in the log that other bytes replaced the sale file of name, and the earlier sale's
// outcome: printed with numbers, not printed, or unknown (nullopt).
void SayReplaced(AppContext& ctx, const std::u16string& name, const std::optional<PendingAnswer>& outcome,
                 bool atStart);
// The three lines of a success result file.
TextLines DoneLines(std::int32_t zno, std::int32_t receiptno);
