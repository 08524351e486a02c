#pragma once
// What an earlier run left: the record read back, the sale files present at start answered or
// handed to the operator, and a receipt a cut-off run may have left open.
struct AppContext;
class ExchangeFolder;

// No sale on the register: the next file a damaged record left to the operator becomes the
// sale in flight, undecided (files gone meanwhile are dropped). False when none is left.
bool TakeNextFileToAsk(AppContext& ctx);

// Once the operator has answered, or no file was left to ask about: a receipt the cut-off run
// may have left open is voided, before any new sale.
void VoidLeftOpenIfOwed(AppContext& ctx);

// At start-up, before the register is paired, and again on later ticks until it could be
// done: the record is read, the sale files present are marked seen, and every one of them the
// record does not name is answered .fail (it was provably never sent: the record is written
// before the first register call). A damaged record is kept beside it and every sale file
// present is left to the operator instead. Answers still owed are written. True once done.
bool SettleFilesOfEarlierRun(AppContext& ctx, ExchangeFolder& folder);
