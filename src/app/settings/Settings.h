#pragma once
// The six settings, their file (six bare lines, no keys) and the rules of their controls.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/TextLines.h"

class CodePage;
class FileSystem;

struct Settings {
  std::u16string ComPort;
  std::u16string DeviceId;
  std::u16string ShowMessages = u"1";  // "1" ticks the balloon check box; anything else not
  std::int32_t PaymentTimeout = 120;   // seconds, as last reported by the register
  std::uint8_t ReceiptMethod = 0;      // 1 detailed receipt; every other value basic
  std::u16string FooterNote;           // fits 24 bytes of the ANSI code page
};

inline constexpr std::u16string_view kSettingsFileName = u"NiloOKC.ini";
inline constexpr std::size_t kFooterNoteLimit = 24;
// What the window's fields allow, checked again on a file that may have been edited by hand:
// the port becomes part of a device name ("COM" + port), the id goes to the register.
inline constexpr std::size_t kComPortDigitsMax = 3;
inline constexpr std::size_t kDeviceIdLimit = 12;
inline constexpr std::int32_t kPaymentTimeoutMin = 120;
inline constexpr std::int32_t kPaymentTimeoutMax = 960;
inline constexpr std::uint8_t kReceiptMethodDetailed = 1;

// Shown (with the field's text for %s) when the time-out field does not hold an integer.
inline constexpr std::u16string_view kNotValidIntegerFormat = u"'%s' is not a valid integer value.";
std::u16string NotValidIntegerMessage(std::u16string_view text);

// The footer as the register gets it: the first 24 characters, through the ANSI code page
// (characters it lacks become '?'), cut to 24 bytes and read back; the first 24 characters
// when the code page refuses them.
std::u16string FitFooterNote(std::u16string_view text, const CodePage& ansi);

// All six values from the first six lines, or all six defaults when there are fewer lines or
// line 4 or 5 is not an integer. Line 5 keeps its low 8 bits; lines after the sixth are
// ignored; values are not trimmed.
Settings ParseSettingsLines(const TextLines& lines, const CodePage& ansi);
// Replaces the lines with the six values, keeping the list's encoding.
void SettingsToLines(const Settings& settings, TextLines& lines);

struct LoadedSettings {
  Settings values;
  // The file exists but could not be read, holds fewer than six lines or a value the window
  // would not take: defaults were taken, worth a log line, and the file must not be replaced
  // by them.
  bool readFailed = false;
  std::u16string refusal;  // which value was not taken, when that was the reason
};
// The reason a port or device id read from the file is not taken; nullopt when both are fine.
// An empty value is a setting not made yet, as the window saves it.
std::optional<std::u16string> RefusedSettingsValue(const Settings& settings);
// A missing or unreadable file gives the defaults and leaves lines as they were; otherwise
// lines take the file's content and encoding.
LoadedSettings LoadSettingsFile(const FileSystem& fs, const std::u16string& path,
                                const CodePage& ansi, TextLines& lines);
// Writes the six lines in the encoding lines was read with (ANSI when none), durably, and only
// when the file does not hold those bytes already; false when the file could not be written.
bool SaveSettingsFile(FileSystem& fs, const std::u16string& path, const CodePage& ansi,
                      const Settings& settings, TextLines& lines);

// The time-out field on leaving it: below 120 becomes "120", above 960 "960", anything else
// stays as typed. nullopt when the text is not an integer (show NotValidIntegerMessage).
std::optional<std::u16string> ClampPaymentTimeoutText(std::u16string_view text);
// The footer field on leaving it: every character up to U+0020 removed at both ends.
std::u16string TrimFooter(std::u16string_view text);
// The receipt layout list's selection as stored: its low 8 bits, so no selection (-1) is 255.
std::uint8_t ReceiptMethodFromIndex(int index);
// The list item to select for a stored layout; -1 (no selection) when the list has no such
// item, so the next save stores 255 and receipts stay basic.
int ComboIndexFromReceiptMethod(std::uint8_t method);
// The check box state as stored.
std::u16string ShowMessagesText(bool ticked);
