#include "app/AppContext.h"

#include "common/NumberText.h"
#include "port/CodePage.h"
#include "port/View.h"
#include "app/settings/SettingsTexts.h"

void AppContext::Log(const std::u16string& line) { ports.view.AppendLog(line); }

void AppContext::ReportBalloon(const std::u16string& text) {
  ports.view.SetBalloonText(text);
  if (ports.view.Checked(Control::ShowProccMsg)) ports.view.ShowBalloon();
}

std::string AppContext::DeviceId() const { return DeviceText(settings.DeviceId); }

namespace {

// Where a conversion the code page refused first fails, counted from 1 in UTF-16 units; a
// surrogate pair is tried as one character.
std::size_t FirstRefusedUnit(const CodePage& ansi, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    const std::size_t units = pair ? 2 : 1;
    if (!ansi.ToAnsi(text.substr(i, units))) return i + 1;
    i += units;
  }
  return text.size();
}

}  // namespace

std::string AppContext::DeviceText(const std::u16string& text) const {
  auto bytes = ports.codePage.ToAnsi(text);
  if (bytes) return std::move(*bytes);
  // Said by length and position only: the text can be a customer's identity number.
  ports.view.AppendLog(settings_text::kDeviceTextNotConverted + IntText(static_cast<std::int64_t>(text.size())) +
                       settings_text::kDeviceTextNotConvertedAt +
                       IntText(static_cast<std::int64_t>(FirstRefusedUnit(ports.codePage, text))) +
                       settings_text::kDeviceTextNotConvertedEnd);
  return {};
}
