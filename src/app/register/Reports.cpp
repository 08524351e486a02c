#include "app/register/Reports.h"

#include "common/NumberText.h"
#include "device/DeviceTexts.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/OperationGuards.h"

namespace {

constexpr char16_t kZPrinting[] = u"Günlük Z Raporu yazdırılıyor...";
constexpr char16_t kZPrinted[] = u"Z Raporu başarı ile yazdırıldı...";
constexpr char16_t kZFailed[] = u"Hata: Z Raporu yazdırılamadı...";
constexpr char16_t kXPrinting[] = u"Günlük X Raporu yazdırılıyor...";
constexpr char16_t kXPrinted[] = u"X Raporu başarı ile yazdırıldı...";
constexpr char16_t kXFailed[] = u"Hata: X Raporu yazdırılamadı...";

// The password field as a number; -1 when it holds no usable password.
int AdminPassword(const std::u16string& text) {
  if (text.empty()) return -1;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return -1;
  }
  const auto value = ParseInt32(text);
  return value ? *value : -1;
}

// Logs and reports the outcome of one report call.
void ReportOutcome(AppContext& ctx, std::int32_t LastError, bool printed, const char16_t* printedText,
                   const char16_t* failedText) {
  if (printed) {
    ctx.Log(printedText);
  } else {
    ctx.Log(ctx.ports.device.StrError(LastError) + u" [" + IntText(LastError) + u"]");
  }
  ctx.Log(u"");
  ctx.Log(u"");
  ctx.ReportBalloon(printed ? printedText : failedText);
}

// The timer goes off before Busy is looked at, so no sale starts while a dialog is open. A
// sale whose outcome the register has not told yet counts as running: a report would close
// the day under it.
bool RefusedWhileBusy(AppContext& ctx) {
  if (!ctx.flags.Busy && !ctx.InFlight.sale) return false;
  ctx.ports.view.MessageBox(device_text::kBusy);
  return true;
}

}  // namespace

void PrintZReport(AppContext& ctx) {
  View& view = ctx.ports.view;
  // A typed password never outlives one click.
  const OnScopeExit clearPassword([&view] { view.SetText(Control::Edit4, u""); });
  if (!ctx.flags.DeviceReady) return;
  const PollPause pause(ctx);
  const int password = RefusedWhileBusy(ctx) ? -1 : AdminPassword(view.Text(Control::Edit4));
  if (password == -1) return;
  const BusyScope busy(ctx.flags);
  // The login's answer is not looked at: the report call refuses on its own.
  std::int32_t LastError = ctx.ports.device.LoginAdmin(ctx.DeviceId(), password);
  ctx.Log(kZPrinting);
  LastError = ctx.ports.device.PrintDailyZReport(ctx.DeviceId());
  ReportOutcome(ctx, LastError, LastError == 0 || LastError == kZReportAlreadyTaken, kZPrinted, kZFailed);
}

void PrintXReport(AppContext& ctx) {
  if (!ctx.flags.DeviceReady) return;
  const PollPause pause(ctx);
  if (RefusedWhileBusy(ctx)) return;
  const BusyScope busy(ctx.flags);
  ctx.Log(kXPrinting);
  const std::int32_t LastError = ctx.ports.device.PrintDailyXReport(ctx.DeviceId());
  ReportOutcome(ctx, LastError, LastError == 0, kXPrinted, kXFailed);
}
