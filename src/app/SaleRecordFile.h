#pragma once
// The sale record (SaleRecord.h) in the data folder, and the settling of what an earlier run
// left in it.
struct AppContext;
class ExchangeFolder;

// Writes the record whole (or removes it once empty); false when that failed.
bool SaveSaleRecord(AppContext& ctx);

// What the last run left unfinished. False when the record could not be read (said once):
// an unreadable record is never "no record".
bool LoadSaleRecord(AppContext& ctx);

// At start-up, before the register is paired, and again on later ticks until it could be
// done: the record is read, the sale files present are marked seen, and every one of them the
// record does not name is answered .fail (it was provably never sent: the record is written
// before the first register call). Answers still owed are written. True once done.
bool SettleFilesOfEarlierRun(AppContext& ctx, ExchangeFolder& folder);
