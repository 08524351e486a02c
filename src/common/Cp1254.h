#pragma once
// Windows-1254 (Turkish ANSI) by table, for the places that cannot ask Windows:
// the native build's code-page port and the stand-in register.
#include <string>
#include <string_view>

std::u16string Cp1254ToUtf16(std::string_view bytes);
// Characters the code page lacks become '?'.
std::string Utf16ToCp1254(std::u16string_view text);
