#include "app/sale/ReceiptVoid.h"

#include "app/AppContext.h"
#include "app/sale/SaleRecordFile.h"
#include "device/DeviceLibrary.h"

void VoidOpenReceipt(AppContext& ctx) {
  auto& sale = ctx.InFlight.sale;
  if (sale && !sale->voidSent) {
    sale->voidSent = true;
    // On disk before the void: a crash right after it must not leave numbers that read as
    // printed. A failed save is logged; this run knows it either way.
    SaveSaleRecord(ctx);
  }
  ctx.ports.device.PrintReceiptVoid(ctx.DeviceId());
}
