#include "app/register/SectionTable.h"

#include "common/NumberText.h"
#include "common/TextRules.h"
#include "common/TrToAscii.h"
#include "device/DeviceTexts.h"
#include "port/Host.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/OperationGuards.h"

namespace {

constexpr char16_t kConfirmText[] =
    u"Kısım bilgileri değişikliği yapılabilmesi için Z raporu alınmış olmalıdır. Yapılan "
    u"değişikliklerin iletimi sonrasında da uygulama ve cihaz yeniden başlatılacaktır...";
constexpr char16_t kConfirmCaption[] = u"Uyarı";
constexpr char16_t kClosingText[] =
    u"Uygulama kapatılacak. Değişikliklerin geçerli olması için cihaz da kapatılıp açılmalı. "
    u"Sonrasında uygulama tekrar başlatılarak işleme devam edilmeli.";

std::u16string SendRow(AppContext& ctx, int row) {
  View& view = ctx.ports.view;
  const std::u16string name = TrToAscii(view.Text(SectionNameEdit(row)));
  if (TrimBlanks(name).empty()) return {};
  // Only the emptiness test trims: the name goes as typed.
  const std::int32_t LastError = ctx.ports.device.SetSectionTable(
      ctx.DeviceId(), ctx.DeviceText(name), row, view.SelectedIndex(SectionVatList(row)) + 1);
  const std::u16string number = IntText(row);
  if (LastError == 0) return u"Kısım " + number + u" bilgileri başarı ile iletildi...\r";
  return u"Kısım " + number + u" bilgileri iletiminde hata oluştu. " +
         ctx.ports.device.StrError(LastError) + u" [" + IntText(LastError) + u"]\r";
}

}  // namespace

void SendSectionTable(AppContext& ctx) {
  View& view = ctx.ports.view;
  if (!ctx.flags.DeviceReady) return;
  PollPause pause(ctx);
  if (ctx.flags.Busy || ctx.InFlight.sale) {
    view.MessageBox(device_text::kBusy);
    return;
  }
  if (!view.Confirm(kConfirmText, kConfirmCaption)) return;
  BusyScope busy(ctx.flags);
  std::u16string summary;
  for (int row = 1; row <= 8; ++row) summary += SendRow(ctx, row);
  view.MessageBox(summary + u"\r" + kClosingText);
  // The register takes the new table only after a restart; so does the program, which takes
  // no sale and no report on the way out.
  busy.Keep();
  pause.Keep();
  ctx.ports.host.Exit(0);
}
