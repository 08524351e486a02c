#include "app/settings/SettingsHandlers.h"

#include "common/NumberText.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/settings/SettingsTexts.h"

namespace {

std::u16string SettingsPath(const AppContext& ctx) {
  return ctx.DataPath(std::u16string(kSettingsFileName));
}

// The values the operator sets in the window; the time-out is the register's answer.
bool SameFields(const Settings& a, const Settings& b) {
  return a.ComPort == b.ComPort && a.DeviceId == b.DeviceId && a.ShowMessages == b.ShowMessages &&
         a.ReceiptMethod == b.ReceiptMethod && a.FooterNote == b.FooterNote;
}

}  // namespace

// The two clamping steps on the time-out field; false (after the error box) when the field
// holds no integer, and the calling handler stops.
bool SettingsHandlers::ClampTimeoutField() {
  View& view = ctx_.ports.view;
  const std::u16string text = view.Text(Control::Edit5);
  const auto clamped = ClampPaymentTimeoutText(text);
  if (!clamped) {
    view.ErrorBox(NotValidIntegerMessage(text));
    return false;
  }
  if (*clamped != text) view.SetText(Control::Edit5, *clamped);
  return true;
}

void SettingsHandlers::LoadSettings() {
  const LoadedSettings loaded = LoadSettingsFile(ctx_.ports.files, SettingsPath(ctx_),
                                                 ctx_.ports.codePage, SettingsLines);
  if (loaded.readFailed) ctx_.Log(settings_text::kSettingsNotRead + SettingsPath(ctx_));
  if (!loaded.refusal.empty()) ctx_.Log(loaded.refusal);
  ctx_.settings = loaded.values;
  UnreadSettingsShown.reset();
  if (loaded.readFailed) UnreadSettingsShown = loaded.values;

  View& view = ctx_.ports.view;
  const Settings& s = ctx_.settings;
  view.SetText(Control::CommPortEdit, s.ComPort);
  view.SetText(Control::DeviceIdEdit, s.DeviceId);
  view.SetChecked(Control::ShowProccMsg, s.ShowMessages == u"1");
  view.SetText(Control::Edit5, IntText(s.PaymentTimeout));
  view.SetText(Control::FisNotu_1, s.FooterNote);
  view.SetSelectedIndex(Control::ComboBox1, ComboIndexFromReceiptMethod(s.ReceiptMethod));
}

bool SettingsHandlers::SaveSettings() {
  const View& view = ctx_.ports.view;
  Settings& s = ctx_.settings;
  s.ComPort = view.Text(Control::CommPortEdit);
  s.DeviceId = view.Text(Control::DeviceIdEdit);
  s.ShowMessages = ShowMessagesText(view.Checked(Control::ShowProccMsg));
  s.ReceiptMethod = ReceiptMethodFromIndex(view.SelectedIndex(Control::ComboBox1));
  s.FooterNote = FitFooterNote(view.Text(Control::FisNotu_1), ctx_.ports.codePage);
  if (UnreadSettingsShown) {
    if (SameFields(s, *UnreadSettingsShown)) return true;  // nothing of the operator's to keep
    UnreadSettingsShown.reset();
  }
  if (SaveSettingsFile(ctx_.ports.files, SettingsPath(ctx_), ctx_.ports.codePage, s,
                       SettingsLines)) {
    return true;
  }
  ctx_.ports.view.ErrorBox(settings_text::kSettingsNotSaved + SettingsPath(ctx_));
  return false;
}

void SettingsHandlers::ApplyPaymentTimeout(int seconds) {
  ctx_.ports.device.SetPaymentTimeout(seconds);
  ctx_.settings.PaymentTimeout = ctx_.ports.device.GetPaymentTimeout();
  ctx_.ports.view.SetText(Control::Edit5, IntText(ctx_.settings.PaymentTimeout));
  SaveSettings();
}

void SettingsHandlers::Edit5Exit() { ClampTimeoutField(); }

void SettingsHandlers::UygulaBtnClick() {
  if (!ClampTimeoutField()) return;
  UnreadSettingsShown.reset();  // the operator saves on purpose
  if (!SaveSettings()) return;
  const auto seconds = ParseInt32(ctx_.ports.view.Text(Control::Edit5));
  ApplyPaymentTimeout(seconds.value_or(ctx_.settings.PaymentTimeout));
}

void SettingsHandlers::VarsayilanBtnClick() {
  ctx_.ports.view.SetText(Control::Edit5, u"120");
  ctx_.ports.view.SetSelectedIndex(Control::ComboBox1, 0);
  UygulaBtnClick();
}

void SettingsHandlers::FisNotu_1Exit() {
  View& view = ctx_.ports.view;
  view.SetText(Control::FisNotu_1, TrimFooter(view.Text(Control::FisNotu_1)));
}

