#include "app/register/Pairing.h"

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
#include "app/OperationGuards.h"
#include "app/sale/SaleRoad.h"
#include "app/settings/SettingsHandlers.h"
#include "app/settings/SettingsTexts.h"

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

}  // namespace

// The rate of the VAT entry a section points at; empty when the index is out of range.
std::u16string Pairing::SectionRateText(const SectionEntry& entry) const {
  if (entry.vat_index < 1 || entry.vat_index > 8) return {};
  return RateText(VatRates[entry.vat_index - 1].rate, ctx_.ports.regional);
}

void Pairing::SaveResultLines(const std::u16string& name, const char16_t* failureText) {
  const std::u16string path = ctx_.DataPath(name);
  if (!SaveTextLinesDurably(ctx_.ports.files, path, ctx_.ports.codePage, ResultLines)) {
    ctx_.Log(failureText + path);
  }
}

void Pairing::ReadVatRates() {
  View& view = ctx_.ports.view;
  ctx_.Log(u"");
  ctx_.Log(device_text::kReadingVatRates);
  for (int i = 1; i <= 8; ++i) {
    VatRate& entry = VatRates[i - 1];
    entry.index = i;
    ctx_.ports.device.GetVatRate(ctx_.DeviceId(), i, &entry.rate);
    const std::u16string rate = RateText(entry.rate, ctx_.ports.regional);
    for (int row = 1; row <= 8; ++row) view.AddItem(SectionVatList(row), u"% " + rate);
    ctx_.Log(IntText(i) + u" - %" + rate);
  }
}

void Pairing::ReadSections() {
  ctx_.Log(u"");
  ctx_.Log(device_text::kReadingSections);
  for (int i = 1; i <= 8; ++i) {
    SectionEntry& entry = Sections[i - 1];
    ctx_.ports.device.GetSectionEntry(ctx_.DeviceId(), i, &entry);
    const std::u16string name = SectionName(ctx_, entry);
    const std::u16string rate = SectionRateText(entry);
    ctx_.Log(name + device_text::kSectionVatLabel + rate);
    ResultLines.Add(u"<Departman>");
    ResultLines.Add(u"<Adi>" + XmlEscaped(name) + u"</Adi>");
    ResultLines.Add(u"<Kdv>" + rate + u"</Kdv>");
    ResultLines.Add(u"</Departman>");
  }
}

void Pairing::OnPaired() {
  View& view = ctx_.ports.view;
  // The register is paired: whatever of the read-out fails, sales are taken.
  const PollWhenDone poll(ctx_);
  ResultLines.Add(kXmlDeclaration);
  ResultLines.Add(u"<Departmanlar>");
  ReadVatRates();
  ReadSections();
  ShowSections();
  ctx_.Log(u"");
  ResultLines.Add(u"</Departmanlar>");
  SaveResultLines(kInitDone, device_text::kInitDoneNotWritten);

  // The field is disabled during the pairing and was filled from an integer setting.
  const auto seconds = ParseInt32(view.Text(Control::Edit5));
  settings_.ApplyPaymentTimeout(seconds.value_or(ctx_.settings.PaymentTimeout));
  view.SetEnabled(Control::Edit5, true);
  // What an earlier run left on the register is decided before any new sale starts.
  road_.SettleSaleOnStart();
}

void Pairing::OnNotPaired(const std::u16string& id, const std::u16string& status) {
  // A register that is off keeps its place in the library, so that it can be asked again.
  if (!waitTimedOut_) {
    ctx_.ports.device.ConfigRemoveDevice(ctx_.DeviceText(id));
    RemoveFrom(AddedDevices, id);
  }
  ctx_.ports.view.SetEnabled(Control::CommPortEdit, true);
  ctx_.ports.view.SetEnabled(Control::DeviceIdEdit, true);
  ResultLines.Add(status);
  SaveResultLines(kInitFail, device_text::kInitFailNotWritten);
}

// Steps up to the wait; the status line of the first refusal, or of the wait.
std::u16string Pairing::OpenAndWait(const std::u16string& port, const std::u16string& id) {
  DeviceLibrary& device = ctx_.ports.device;
  if (AddOnce(OpenedPorts, port)) {
    DeviceStatus = device.ConfigAddSerialInterface(ctx_.DeviceText(port));
  }
  if (DeviceStatus < 0) {
    return StatusLine(device_text::kFailurePrefix, DeviceStatus, device_text::kPortNotOpened);
  }
  if (AddOnce(AddedDevices, id)) DeviceStatus = device.ConfigAddDevice(ctx_.DeviceText(id));
  if (DeviceStatus < 0) {
    return StatusLine(device_text::kFailurePrefix, DeviceStatus,
                      device_text::kDeviceIdRejected);
  }
  if (!serviceStarted_) {
    DeviceStatus = device.StartDeviceService();
    if (DeviceStatus < 0) {
      return StatusLine(device_text::kFailurePrefix, DeviceStatus,
                        device_text::kServiceNotStarted);
    }
    serviceStarted_ = true;
  }
  const int wait = WaitForPairing(kPairingLimitSeconds, ctx_.flags.PairingCancel);
  waitTimedOut_ = wait == kTimedOut;
  switch (wait) {
    case kPaired:
      return StatusLine(device_text::kSuccessPrefix, DeviceStatus, device_text::kPaired);
    case kConfirmFailed:
      return StatusLine(device_text::kFailurePrefix, DeviceStatus, device_text::kNotPaired);
    case kCancelled:
      return StatusLine(device_text::kFailurePrefix, -1, device_text::kPairingCancelled);
    default:
      return StatusLine(device_text::kFailurePrefix, -1, device_text::kPairingTimedOut);
  }
}

void Pairing::ConnectToDevice() {
  View& view = ctx_.ports.view;
  registerPaired_ = false;
  {
    // An error of ours after the register paired still leaves the program paired; before,
    // not paired, with SYNC to press again.
    const OnScopeExit settle([&] {
      ctx_.flags.DeviceReady = registerPaired_;
      view.SetEnabled(Control::BaglanBtn, !registerPaired_);
    });
    PairDevice(u"COM" + ctx_.settings.ComPort);
  }
  ctx_.ReportBalloon(registerPaired_ ? device_text::kBalloonPaired : device_text::kBalloonNotPaired);
  view.Repaint();
}

std::u16string Pairing::PairDevice(const std::u16string& port) {
  View& view = ctx_.ports.view;
  // The id as the settings held it when SYNC was pressed.
  const std::u16string id = ctx_.settings.DeviceId;

  const BusyScope busy(ctx_.flags);
  registerPaired_ = false;
  waitTimedOut_ = false;
  askAgain_.reset();
  ResultLines.Clear();
  DeleteIfExists(ctx_, kInitDone);
  DeleteIfExists(ctx_, kInitFail);
  settings_.SaveSettings();

  ctx_.flags.DeviceReady = false;
  for (Control c : {Control::CommPortEdit, Control::DeviceIdEdit, Control::Edit5,
                    Control::BaglanBtn}) {
    view.SetEnabled(c, false);
  }
  ctx_.Log(device_text::kPairingStarted);

  const std::u16string status = OpenAndWait(port, id);
  if (IsSuccess(status)) {
    registerPaired_ = true;
    OnPaired();
  } else {
    OnNotPaired(id, status);
  }

  // Said before the status line, which stays the pairing's last word.
  if (!registerPaired_ && waitTimedOut_) {
    askAgain_ = AskAgain{port, id, ctx_.ports.clock.NowMs()};
    ctx_.Log(device_text::kAskingAgain);
  }
  ctx_.Log(status);
  ctx_.Log(u"");
  ctx_.Log(u"");
  view.ProcessMessages();
  return status;
}

int Pairing::WaitForPairing(std::uint16_t limitSeconds, bool& cancel) {
  View& view = ctx_.ports.view;
  cancel = false;
  const std::string id = ctx_.DeviceId();
  const std::int64_t start = ctx_.ports.clock.NowMs();
  bool timedOut = false;
  for (;;) {
    view.WaitForMessages(kPollMessageWaitMs);
    view.ProcessMessages();
    const std::int64_t elapsed = std::llabs(ctx_.ports.clock.NowMs() - start) / 1000;
    if (elapsed >= limitSeconds) {
      timedOut = true;
      break;
    }
    if (ctx_.ports.device.IsDevicePaired(id) == 1) break;
    if (cancel) break;
  }
  if (timedOut) return kTimedOut;
  if (cancel) return kCancelled;
  DeviceStatus = ctx_.ports.device.IsDevicePaired(id);
  return DeviceStatus >= 0 ? kPaired : kConfirmFailed;
}

bool Pairing::RegisterCameBack() {
  if (!askAgain_ || ctx_.flags.Busy || ctx_.flags.DeviceReady) return false;
  // The operator changed the port or the id meanwhile: SYNC is theirs to press.
  if (u"COM" + ctx_.settings.ComPort != askAgain_->port || ctx_.settings.DeviceId != askAgain_->id) {
    askAgain_.reset();
    return false;
  }
  const std::int64_t now = ctx_.ports.clock.NowMs();
  if (now - askAgain_->lastMs < kAskAgainMs && now >= askAgain_->lastMs) return false;
  askAgain_->lastMs = now;
  if (ctx_.ports.device.IsDevicePaired(ctx_.DeviceText(askAgain_->id)) != 1) return false;
  askAgain_.reset();
  ctx_.Log(device_text::kRegisterCameBack);
  return true;
}

void Pairing::ShowSections() {
  View& view = ctx_.ports.view;
  for (int row = 1; row <= 8; ++row) {
    const SectionEntry& entry = Sections[row - 1];
    view.SetText(SectionNameEdit(row), SectionName(ctx_, entry));
    const bool known = entry.vat_index >= 1 && entry.vat_index <= 8;
    view.SetSelectedIndex(SectionVatList(row), known ? entry.vat_index - 1 : -1);
  }
}

void Pairing::CancelPairingIfAsked() {
  const View& view = ctx_.ports.view;
  if (view.Text(Control::CommPortEdit) == kHiddenCancelPort &&
      view.Text(Control::DeviceIdEdit) == kHiddenCancelDeviceId) {
    ctx_.flags.PairingCancel = true;
  }
}
