#pragma once
// The sale record (SaleRecord.h) in the data folder, and the settling of what an earlier run
// left in it.
struct AppContext;

// Writes the record whole (or removes it once empty); false when that failed.
bool SaveSaleRecord(AppContext& ctx);

// At start-up, once the data folder is known: what the last run left unfinished.
void LoadSaleRecord(AppContext& ctx);

// After a successful pairing: the sale the last run left on the register is decided by the
// register's numbers, and answers still owed are written.
void SettleSaleOnStart(AppContext& ctx);
