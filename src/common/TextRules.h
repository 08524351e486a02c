#pragma once
// Small text rules several parts of the program share.
#include <string>
#include <string_view>

// Every character up to U+0020 (blanks and control characters) removed at both ends.
std::u16string TrimBlanks(std::u16string_view text);

// Upper case for comparisons that ignore letter case: ASCII and Latin-1 letters. Turkish
// dotted and dotless i keep their own forms, so file names compare as the file system does.
char16_t FoldCase(char16_t c);

// Whole texts equal with letter case ignored.
bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b);
