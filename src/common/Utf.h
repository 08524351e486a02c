#pragma once
// UTF-8 <-> UTF-16 for the texts the program handles internally (UTF-16) and the
// places that speak UTF-8 (the library's error texts, XML files, test fixtures).
#include <string>
#include <string_view>

// Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
