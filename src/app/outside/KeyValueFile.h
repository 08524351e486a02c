#pragma once
// The answer files' style: "Key=value" lines, CR LF after every line, in the system ANSI code
// page like the .done file, so the point-of-sale application reads all of them alike.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "port/Clock.h"

class CodePage;

using KeyValues = std::vector<std::pair<std::string, std::u16string>>;

// The file's bytes. A line break inside a value would start a line of its own: control
// characters become spaces. When the code page refuses the text the answer still goes out,
// with the Turkish letters folded to ASCII and anything else beyond ASCII as "?".
std::string KeyValueBytes(const KeyValues& values, const CodePage& ansi);

// The value of key in bytes written by KeyValueBytes (ANSI); empty when it is not there.
std::u16string KeyValueOf(std::string_view bytes, std::string_view key, const CodePage& ansi);

// "2026-03-07 09:05:03", local time.
std::u16string DateTimeText(const LocalTime& t);
// "2026-03-07".
std::u16string DateText(const LocalTime& t);
