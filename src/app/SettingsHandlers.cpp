#include "app/SettingsHandlers.h"

#include "common/NumberText.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/SettingsTexts.h"

namespace settings_handlers {
namespace {

std::u16string SettingsPath(const AppContext& ctx) {
  return ctx.DataPath(std::u16string(kSettingsFileName));
}

// The two clamping steps on the time-out field; false (after the error box) when the field
// holds no integer, and the calling handler stops.
bool ClampTimeoutField(AppContext& ctx) {
  View& view = ctx.ports.view;
  const std::u16string text = view.Text(Control::Edit5);
  const auto clamped = ClampPaymentTimeoutText(text);
  if (!clamped) {
    view.ErrorBox(NotValidIntegerMessage(text));
    return false;
  }
  if (*clamped != text) view.SetText(Control::Edit5, *clamped);
  return true;
}

// The values the operator sets in the window; the time-out is the register's answer.
bool SameFields(const Settings& a, const Settings& b) {
  return a.ComPort == b.ComPort && a.DeviceId == b.DeviceId && a.ShowMessages == b.ShowMessages &&
         a.ReceiptMethod == b.ReceiptMethod && a.FooterNote == b.FooterNote;
}

}  // namespace

void LoadSettings(AppContext& ctx) {
  const LoadedSettings loaded = LoadSettingsFile(ctx.ports.files, SettingsPath(ctx),
                                                 ctx.ports.codePage, ctx.SettingsLines);
  if (loaded.readFailed) ctx.Log(settings_text::kSettingsNotRead + SettingsPath(ctx));
  ctx.settings = loaded.values;
  ctx.UnreadSettingsShown.reset();
  if (loaded.readFailed) ctx.UnreadSettingsShown = loaded.values;

  View& view = ctx.ports.view;
  const Settings& s = ctx.settings;
  view.SetText(Control::CommPortEdit, s.ComPort);
  view.SetText(Control::DeviceIdEdit, s.DeviceId);
  view.SetChecked(Control::ShowProccMsg, s.ShowMessages == u"1");
  view.SetText(Control::Edit5, IntText(s.PaymentTimeout));
  view.SetText(Control::FisNotu_1, s.FooterNote);
  view.SetSelectedIndex(Control::ComboBox1, ComboIndexFromReceiptMethod(s.ReceiptMethod));
}

bool SaveSettings(AppContext& ctx) {
  const View& view = ctx.ports.view;
  Settings& s = ctx.settings;
  s.ComPort = view.Text(Control::CommPortEdit);
  s.DeviceId = view.Text(Control::DeviceIdEdit);
  s.ShowMessages = ShowMessagesText(view.Checked(Control::ShowProccMsg));
  s.ReceiptMethod = ReceiptMethodFromIndex(view.SelectedIndex(Control::ComboBox1));
  s.FooterNote = FitFooterNote(view.Text(Control::FisNotu_1), ctx.ports.codePage);
  if (ctx.UnreadSettingsShown) {
    if (SameFields(s, *ctx.UnreadSettingsShown)) return true;  // nothing of the operator's to keep
    ctx.UnreadSettingsShown.reset();
  }
  if (SaveSettingsFile(ctx.ports.files, SettingsPath(ctx), ctx.ports.codePage, s,
                       ctx.SettingsLines)) {
    return true;
  }
  ctx.ports.view.ErrorBox(settings_text::kSettingsNotSaved + SettingsPath(ctx));
  return false;
}

void ApplyPaymentTimeout(AppContext& ctx, int seconds) {
  ctx.ports.device.SetPaymentTimeout(seconds);
  ctx.settings.PaymentTimeout = ctx.ports.device.GetPaymentTimeout();
  ctx.ports.view.SetText(Control::Edit5, IntText(ctx.settings.PaymentTimeout));
  SaveSettings(ctx);
}

void Edit5Exit(AppContext& ctx) { ClampTimeoutField(ctx); }

void UygulaBtnClick(AppContext& ctx) {
  if (!ClampTimeoutField(ctx)) return;
  ctx.UnreadSettingsShown.reset();  // the operator saves on purpose
  if (!SaveSettings(ctx)) return;
  const auto seconds = ParseInt32(ctx.ports.view.Text(Control::Edit5));
  ApplyPaymentTimeout(ctx, seconds.value_or(ctx.settings.PaymentTimeout));
}

void VarsayilanBtnClick(AppContext& ctx) {
  ctx.ports.view.SetText(Control::Edit5, u"120");
  ctx.ports.view.SetSelectedIndex(Control::ComboBox1, 0);
  UygulaBtnClick(ctx);
}

void FisNotu_1Exit(AppContext& ctx) {
  View& view = ctx.ports.view;
  view.SetText(Control::FisNotu_1, TrimFooter(view.Text(Control::FisNotu_1)));
}

}  // namespace settings_handlers
