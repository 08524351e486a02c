#include "app/Pairing.h"

#include <cstdlib>
#include <string>

#include "common/NumberText.h"
#include "common/TextRules.h"
#include "device/DeviceTexts.h"
#include "port/Clock.h"
#include "port/CodePage.h"
#include "port/FileSystem.h"
#include "port/View.h"
#include "app/AppContext.h"
#include "app/SaleRecordFile.h"
#include "app/SettingsHandlers.h"
#include "app/SettingsTexts.h"

namespace {

// The hidden cancel answers only to this port and device id typed in the header.
constexpr char16_t kHiddenCancelPort[] = u"3";
constexpr char16_t kHiddenCancelDeviceId[] = u"KR5807491359";

// The pump waits this long for a message between two polls, so an idle wait does not spin.
constexpr int kPollMessageWaitMs = 10;

constexpr char16_t kInitDone[] = u"init.done";
constexpr char16_t kInitFail[] = u"init.fail";
constexpr char16_t kXmlDeclaration[] = u"<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>";

std::u16string StatusLine(const char16_t* prefix, std::int64_t number, const char16_t* message) {
  return prefix + IntText(number) + device_text::kStatusSeparator + message;
}

bool IsSuccess(const std::u16string& status) {
  return status.compare(0, 5, device_text::kSuccessPrefix) == 0;
}

// Adds name to list unless it is there; true when it was added.
bool AddOnce(std::vector<std::u16string>& list, const std::u16string& name) {
  for (const auto& entry : list) {
    if (SameTextIgnoringCase(entry, name)) return false;
  }
  list.push_back(name);
  return true;
}

void RemoveFrom(std::vector<std::u16string>& list, const std::u16string& name) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (SameTextIgnoringCase(*it, name)) {
      list.erase(it);
      return;
    }
  }
}

std::u16string SectionName(const AppContext& ctx, const SectionEntry& entry) {
  size_t length = 0;
  while (length < sizeof entry.name && entry.name[length] != '\0') ++length;
  const std::string_view bytes(entry.name, length);
  if (auto name = ctx.ports.codePage.FromAnsi(bytes)) return std::move(*name);
  // Shown and published as plain ASCII rather than lost.
  std::u16string name;
  for (unsigned char c : bytes) name.push_back(c < 0x80 ? static_cast<char16_t>(c) : u'?');
  ctx.ports.view.AppendLog(settings_text::kDeviceTextNotRead + name);
  return name;
}

// The rate of the VAT entry a section points at; empty when the index is out of range.
std::u16string SectionRateText(const AppContext& ctx, const SectionEntry& entry) {
  if (entry.vat_index < 1 || entry.vat_index > 8) return {};
  return RateText(ctx.VatRates[entry.vat_index - 1].rate, ctx.ports.regional);
}

// Section names are data inside the published XML.
std::u16string XmlEscaped(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

void DeleteIfExists(AppContext& ctx, const std::u16string& name) {
  const std::u16string path = ctx.DataPath(name);
  if (ctx.ports.files.FileExists(path)) ctx.ports.files.DeleteFile(path);
}

void SaveResultLines(AppContext& ctx, const std::u16string& name, const char16_t* failureText) {
  const std::u16string path = ctx.DataPath(name);
  if (!SaveTextLines(ctx.ports.files, path, ctx.ports.codePage, ctx.ResultLines)) {
    ctx.Log(failureText + path);
  }
}

void ReadVatRates(AppContext& ctx) {
  View& view = ctx.ports.view;
  ctx.Log(u"");
  ctx.Log(device_text::kReadingVatRates);
  for (int i = 1; i <= 8; ++i) {
    VatRate& entry = ctx.VatRates[i - 1];
    entry.index = i;
    ctx.ports.device.GetVatRate(ctx.DeviceId(), i, &entry.rate);
    const std::u16string rate = RateText(entry.rate, ctx.ports.regional);
    for (int row = 1; row <= 8; ++row) view.AddItem(SectionVatList(row), u"% " + rate);
    ctx.Log(IntText(i) + u" - %" + rate);
  }
}

void ReadSections(AppContext& ctx) {
  ctx.Log(u"");
  ctx.Log(device_text::kReadingSections);
  for (int i = 1; i <= 8; ++i) {
    SectionEntry& entry = ctx.Sections[i - 1];
    ctx.ports.device.GetSectionEntry(ctx.DeviceId(), i, &entry);
    const std::u16string name = SectionName(ctx, entry);
    const std::u16string rate = SectionRateText(ctx, entry);
    ctx.Log(name + device_text::kSectionVatLabel + rate);
    ctx.ResultLines.Add(u"<Departman>");
    ctx.ResultLines.Add(u"<Adi>" + XmlEscaped(name) + u"</Adi>");
    ctx.ResultLines.Add(u"<Kdv>" + rate + u"</Kdv>");
    ctx.ResultLines.Add(u"</Departman>");
  }
}

void OnPaired(AppContext& ctx) {
  View& view = ctx.ports.view;
  ctx.ResultLines.Add(kXmlDeclaration);
  ctx.ResultLines.Add(u"<Departmanlar>");
  ReadVatRates(ctx);
  ReadSections(ctx);
  ShowSections(ctx);
  ctx.Log(u"");
  ctx.ResultLines.Add(u"</Departmanlar>");
  SaveResultLines(ctx, kInitDone, device_text::kInitDoneNotWritten);

  // The field is disabled during the pairing and was filled from an integer setting.
  const auto seconds = ParseInt32(view.Text(Control::Edit5));
  settings_handlers::ApplyPaymentTimeout(ctx, seconds.value_or(ctx.settings.PaymentTimeout));
  view.SetEnabled(Control::Edit5, true);
  // What an earlier run left on the register is decided before any new sale starts.
  SettleSaleOnStart(ctx);
  view.SetTimer(true);
}

void OnNotPaired(AppContext& ctx, const std::u16string& id, const std::u16string& status) {
  ctx.ports.device.ConfigRemoveDevice(ctx.DeviceText(id));
  RemoveFrom(ctx.AddedDevices, id);
  ctx.ports.view.SetEnabled(Control::CommPortEdit, true);
  ctx.ports.view.SetEnabled(Control::DeviceIdEdit, true);
  ctx.ResultLines.Add(status);
  SaveResultLines(ctx, kInitFail, device_text::kInitFailNotWritten);
}

// Steps up to the wait; the status line of the first refusal, or of the wait.
std::u16string OpenAndWait(AppContext& ctx, const std::u16string& port,
                           const std::u16string& id) {
  DeviceLibrary& device = ctx.ports.device;
  if (AddOnce(ctx.OpenedPorts, port)) {
    ctx.DeviceStatus = device.ConfigAddSerialInterface(ctx.DeviceText(port));
  }
  if (ctx.DeviceStatus < 0) {
    return StatusLine(device_text::kFailurePrefix, ctx.DeviceStatus, device_text::kPortNotOpened);
  }
  if (AddOnce(ctx.AddedDevices, id)) ctx.DeviceStatus = device.ConfigAddDevice(ctx.DeviceText(id));
  if (ctx.DeviceStatus < 0) {
    return StatusLine(device_text::kFailurePrefix, ctx.DeviceStatus,
                      device_text::kDeviceIdRejected);
  }
  ctx.DeviceStatus = device.StartDeviceService();
  if (ctx.DeviceStatus < 0) {
    return StatusLine(device_text::kFailurePrefix, ctx.DeviceStatus,
                      device_text::kServiceNotStarted);
  }
  switch (WaitForPairing(ctx, kPairingLimitSeconds, ctx.flags.PairingCancel)) {
    case kPaired:
      return StatusLine(device_text::kSuccessPrefix, ctx.DeviceStatus, device_text::kPaired);
    case kConfirmFailed:
      return StatusLine(device_text::kFailurePrefix, ctx.DeviceStatus, device_text::kNotPaired);
    case kCancelled:
      return StatusLine(device_text::kFailurePrefix, -1, device_text::kPairingCancelled);
    default:
      return StatusLine(device_text::kFailurePrefix, -1, device_text::kPairingTimedOut);
  }
}

}  // namespace

void ConnectToDevice(AppContext& ctx) {
  View& view = ctx.ports.view;
  const std::u16string status = PairDevice(ctx, u"COM" + ctx.settings.ComPort);
  const bool paired = IsSuccess(status);
  ctx.flags.DeviceReady = paired;
  view.SetEnabled(Control::BaglanBtn, !paired);
  ctx.ReportBalloon(paired ? device_text::kBalloonPaired : device_text::kBalloonNotPaired);
  view.Repaint();
}

std::u16string PairDevice(AppContext& ctx, const std::u16string& port) {
  View& view = ctx.ports.view;
  // The id as the settings held it when SYNC was pressed.
  const std::u16string id = ctx.settings.DeviceId;

  ctx.flags.Busy = true;
  ctx.ResultLines.Clear();
  DeleteIfExists(ctx, kInitDone);
  DeleteIfExists(ctx, kInitFail);
  settings_handlers::SaveSettings(ctx);

  ctx.flags.DeviceReady = false;
  for (Control c : {Control::CommPortEdit, Control::DeviceIdEdit, Control::Edit5,
                    Control::BaglanBtn}) {
    view.SetEnabled(c, false);
  }
  ctx.Log(device_text::kPairingStarted);

  const std::u16string status = OpenAndWait(ctx, port, id);
  if (IsSuccess(status)) {
    OnPaired(ctx);
  } else {
    OnNotPaired(ctx, id, status);
  }

  ctx.Log(status);
  ctx.Log(u"");
  ctx.Log(u"");
  view.ProcessMessages();
  ctx.flags.Busy = false;
  return status;
}

int WaitForPairing(AppContext& ctx, std::uint16_t limitSeconds, bool& cancel) {
  View& view = ctx.ports.view;
  cancel = false;
  const std::string id = ctx.DeviceId();
  const std::int64_t start = ctx.ports.clock.NowMs();
  bool timedOut = false;
  for (;;) {
    view.WaitForMessages(kPollMessageWaitMs);
    view.ProcessMessages();
    const std::int64_t elapsed = std::llabs(ctx.ports.clock.NowMs() - start) / 1000;
    if (elapsed >= limitSeconds) {
      timedOut = true;
      break;
    }
    if (ctx.ports.device.IsDevicePaired(id) == 1) break;
    if (cancel) break;
  }
  if (timedOut) return kTimedOut;
  if (cancel) return kCancelled;
  ctx.DeviceStatus = ctx.ports.device.IsDevicePaired(id);
  return ctx.DeviceStatus >= 0 ? kPaired : kConfirmFailed;
}

void ShowSections(AppContext& ctx) {
  View& view = ctx.ports.view;
  for (int row = 1; row <= 8; ++row) {
    const SectionEntry& entry = ctx.Sections[row - 1];
    view.SetText(SectionNameEdit(row), SectionName(ctx, entry));
    const bool known = entry.vat_index >= 1 && entry.vat_index <= 8;
    view.SetSelectedIndex(SectionVatList(row), known ? entry.vat_index - 1 : -1);
  }
}

void CancelPairingIfAsked(AppContext& ctx) {
  const View& view = ctx.ports.view;
  if (view.Text(Control::CommPortEdit) == kHiddenCancelPort &&
      view.Text(Control::DeviceIdEdit) == kHiddenCancelDeviceId) {
    ctx.flags.PairingCancel = true;
  }
}
