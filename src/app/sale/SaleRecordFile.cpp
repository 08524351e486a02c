#include "app/sale/SaleRecordFile.h"

#include "port/FileSystem.h"
#include "app/AppContext.h"
#include "app/sale/ExchangeFolder.h"
#include "app/sale/SaleTexts.h"

bool SaveSaleRecord(AppContext& ctx) {
  FileSystem& files = ctx.ports.files;
  const std::u16string path = ctx.DataPath(kSaleRecordName);
  bool saved = false;
  if (ctx.InFlight.Empty()) {
    const Presence presence = Probe(ctx, path).presence;
    saved = presence == Presence::NotThere || (presence == Presence::There && files.DeleteFile(path));
  } else {
    saved = files.WriteFileDurably(path, SaleRecordBytes(ctx.InFlight));
  }
  if (saved) {
    ctx.SaleRecordWarned = false;
    return true;
  }
  if (!ctx.SaleRecordWarned) ctx.Log(sale_text::kRecordNotWritten + path);
  ctx.SaleRecordWarned = true;
  return false;
}

bool LoadSaleRecord(AppContext& ctx) {
  const std::u16string path = ctx.DataPath(kSaleRecordName);
  const FileProbe probe = Probe(ctx, path);
  if (probe.presence == Presence::CannotTell) return false;
  if (probe.presence == Presence::NotThere) return true;
  const auto bytes = ctx.ports.files.ReadFile(path);
  if (!bytes) {
    if (ctx.UnreadablePaths.insert(path).second) ctx.Log(sale_text::kCannotTell + path);
    return false;
  }
  ctx.UnreadablePaths.erase(path);
  SaleRecord record = ParseSaleRecord(*bytes);
  if (record.damaged) {
    // Its bytes are all support has to go on: kept before the record is written anew.
    const std::u16string copy = ctx.DataPath(kDamagedRecordName);
    if (!ctx.ports.files.WriteFileDurably(copy, *bytes)) {
      if (ctx.UnreadablePaths.insert(copy).second) ctx.Log(sale_text::kRecordDamagedNotKept + copy);
      return false;
    }
    ctx.UnreadablePaths.erase(copy);
    ctx.Log(DamagedRecordLine(ctx));
  }
  ctx.InFlight = std::move(record);
  if (ctx.InFlight.sale) ctx.InFlight.sale->fromEarlierRun = true;
  return true;
}

std::u16string DamagedRecordLine(const AppContext& ctx) {
  return sale_text::kRecordDamaged + ctx.DataPath(kDamagedRecordName);
}
