#include "app/sale/SaleNumbers.h"

#include "common/NumberText.h"
#include "app/AppContext.h"
#include "app/sale/SaleErrors.h"
#include "app/sale/SaleRecordFile.h"
#include "app/sale/SaleRun.h"
#include "app/sale/SaleTexts.h"

namespace {

// A failed question is asked again at once: a lost answer is gone, the register is still there.
constexpr int kAskAttempts = 3;

}  // namespace

std::optional<RegisterNumbers> AskNumbers(AppContext& ctx, std::int32_t handle, std::int32_t* code) {
  DeviceLibrary& device = ctx.ports.device;
  for (int attempt = 0; attempt < kAskAttempts; ++attempt) {
    RegisterNumbers numbers;
    int result = device.GetZNo(ctx.DeviceId(), handle, &numbers.zno);
    if (result == 0) result = device.GetReceiptNo(ctx.DeviceId(), handle, &numbers.receiptno);
    if (result == 0) return numbers;
    *code = result;
  }
  return std::nullopt;
}

std::u16string NumbersText(const RegisterNumbers& n) {
  return IntText(n.zno) + sale_text::kDecisionReceipt + IntText(n.receiptno);
}

void ReadNumbersBeforeItems(SaleRun& run) {
  AppContext& ctx = run.ctx;
  SaleInFlight& sale = *ctx.InFlight.sale;
  std::int32_t code = 0;
  // A negative handle is the opening's own refusal.
  const auto numbers = sale.handle < 0 ? std::nullopt : AskNumbers(ctx, sale.handle, &code);
  if (!numbers) {
    run.LastError = sale.handle < 0 ? sale.handle : code;
    ctx.Log(sale_text::kNumbersNotRead);
    return;
  }
  sale.before = numbers;
  // Without the numbers on disk a crash would leave a receipt nobody can settle.
  if (!SaveSaleRecord(ctx)) {
    sale.before.reset();
    run.LastError = kRecordNotWritten;
  }
}
