#include "app/AppContext.h"

#include "port/CodePage.h"
#include "port/View.h"
#include "app/SettingsTexts.h"

void AppContext::Log(const std::u16string& line) { ports.view.AppendLog(line); }

void AppContext::ReportBalloon(const std::u16string& text) {
  ports.view.SetBalloonText(text);
  if (ports.view.Checked(Control::ShowProccMsg)) ports.view.ShowBalloon();
}

std::string AppContext::DeviceId() const { return DeviceText(settings.DeviceId); }

std::string AppContext::DeviceText(const std::u16string& text) const {
  auto bytes = ports.codePage.ToAnsi(text);
  if (bytes) return std::move(*bytes);
  ports.view.AppendLog(settings_text::kDeviceTextNotConverted + text);
  return {};
}
