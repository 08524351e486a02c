#include "app/settings/Settings.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/TextRules.h"
#include "port/CodePage.h"
#include "port/FileSystem.h"
#include "app/settings/SettingsTexts.h"

namespace {

constexpr std::size_t kSettingsLineCount = 6;

}  // namespace

std::u16string NotValidIntegerMessage(std::u16string_view text) {
  std::u16string out(kNotValidIntegerFormat);
  const auto at = out.find(u"%s");
  out.replace(at, 2, text);
  return out;
}

std::u16string FitFooterNote(std::u16string_view text, const CodePage& ansi) {
  const std::u16string_view first = text.substr(0, kFooterNoteLimit);
  auto bytes = ansi.ToAnsi(first);
  // Not convertible: the characters stay; saving or printing them reports the fault.
  if (!bytes) return std::u16string(first);
  if (bytes->size() > kFooterNoteLimit) bytes->resize(kFooterNoteLimit);
  return ansi.FromAnsi(*bytes).value_or(std::u16string(first));
}

Settings ParseSettingsLines(const TextLines& lines, const CodePage& ansi) {
  if (lines.Count() < kSettingsLineCount) return {};
  const auto timeout = ParseInt32(lines[3]);
  const auto method = ParseInt32(lines[4]);
  if (!timeout || !method) return {};
  Settings s;
  s.ComPort = lines[0];
  s.DeviceId = lines[1];
  s.ShowMessages = lines[2];
  s.PaymentTimeout = *timeout;
  s.ReceiptMethod = static_cast<std::uint8_t>(*method);
  s.FooterNote = FitFooterNote(lines[5], ansi);
  return s;
}

std::optional<std::u16string> RefusedSettingsValue(const Settings& settings) {
  const std::u16string& port = settings.ComPort;
  const bool digits = std::all_of(port.begin(), port.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  if (!digits || port.size() > kComPortDigitsMax) return std::u16string(settings_text::kComPortRefused);
  if (settings.DeviceId.size() > kDeviceIdLimit) return std::u16string(settings_text::kDeviceIdRefused);
  return std::nullopt;
}

void SettingsToLines(const Settings& settings, TextLines& lines) {
  lines.Clear();
  lines.Add(settings.ComPort);
  lines.Add(settings.DeviceId);
  lines.Add(settings.ShowMessages);
  lines.Add(IntText(settings.PaymentTimeout));
  lines.Add(IntText(settings.ReceiptMethod));
  lines.Add(settings.FooterNote);
}

LoadedSettings LoadSettingsFile(const FileSystem& fs, const std::u16string& path,
                                const CodePage& ansi, TextLines& lines) {
  if (!fs.FileExists(path)) return {};
  if (!LoadTextLines(fs, path, ansi, lines)) return {Settings{}, true};
  // A file cut short (a power cut while it was written) is not a file of defaults.
  if (lines.Count() < kSettingsLineCount) return {Settings{}, true};
  Settings settings = ParseSettingsLines(lines, ansi);
  if (auto refusal = RefusedSettingsValue(settings)) return {Settings{}, true, std::move(*refusal)};
  return {std::move(settings), false};
}

bool SaveSettingsFile(FileSystem& fs, const std::u16string& path, const CodePage& ansi,
                      const Settings& settings, TextLines& lines) {
  SettingsToLines(settings, lines);
  const auto bytes = lines.ToBytes(ansi);
  if (!bytes) return false;
  // Written only when it changes: every write is a moment a power cut could catch.
  if (fs.ReadFile(path) == bytes) return true;
  return fs.WriteFileDurably(path, *bytes);
}

std::optional<std::u16string> ClampPaymentTimeoutText(std::u16string_view text) {
  const auto value = ParseInt32(text);
  if (!value) return std::nullopt;
  if (*value < kPaymentTimeoutMin) return IntText(kPaymentTimeoutMin);
  if (*value > kPaymentTimeoutMax) return IntText(kPaymentTimeoutMax);
  return std::u16string(text);
}

std::u16string TrimFooter(std::u16string_view text) { return TrimBlanks(text); }

std::uint8_t ReceiptMethodFromIndex(int index) { return static_cast<std::uint8_t>(index); }

int ComboIndexFromReceiptMethod(std::uint8_t method) { return method <= 1 ? method : -1; }

std::u16string ShowMessagesText(bool ticked) { return ticked ? u"1" : u"0"; }
