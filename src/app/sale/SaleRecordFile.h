#pragma once
// The sale record (SaleRecord.h) in the data folder: written whole, read back, and a damaged
// one kept beside it for support.
#include <string>

struct AppContext;

// Writes the record whole (or removes it once empty); false when that failed.
bool SaveSaleRecord(AppContext& ctx);

// What the last run left unfinished. False when the record could not be read (said once):
// an unreadable record is never "no record". A damaged record's bytes are kept beside it
// (said in the log) and the record read from it is marked damaged.
bool LoadSaleRecord(AppContext& ctx);
// The log's line about a damaged record and where its bytes are kept.
std::u16string DamagedRecordLine(const AppContext& ctx);
