#include "app/SaleRecordFile.h"

#include "port/FileSystem.h"
#include "app/AppContext.h"
#include "app/SaleOutcome.h"
#include "app/SaleTexts.h"

bool SaveSaleRecord(AppContext& ctx) {
  FileSystem& files = ctx.ports.files;
  const std::u16string path = ctx.DataPath(kSaleRecordName);
  if (ctx.InFlight.Empty()) return !files.FileExists(path) || files.DeleteFile(path);
  if (files.WriteFileDurably(path, SaleRecordBytes(ctx.InFlight))) {
    ctx.SaleRecordWarned = false;
    return true;
  }
  if (!ctx.SaleRecordWarned) ctx.Log(sale_text::kRecordNotWritten + path);
  ctx.SaleRecordWarned = true;
  return false;
}

void LoadSaleRecord(AppContext& ctx) {
  const auto bytes = ctx.ports.files.ReadFile(ctx.DataPath(kSaleRecordName));
  if (!bytes) return;
  ctx.InFlight = ParseSaleRecord(*bytes);
  if (ctx.InFlight.sale) ctx.InFlight.sale->fromEarlierRun = true;
}

void SettleSaleOnStart(AppContext& ctx) {
  RetryPendingAnswers(ctx);
  if (!ctx.InFlight.sale) return;
  ctx.Log(sale_text::kInterruptedFound + ctx.InFlight.sale->name);
  ConcludeSale(ctx);
}
