#include "win32/Win32Texts.h"

std::wstring FillText(const wchar_t* pattern, std::initializer_list<std::wstring> args) {
  std::wstring out;
  for (const wchar_t* p = pattern; *p; ++p) {
    if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9') {
      size_t index = static_cast<size_t>(p[1] - L'1');
      if (index < args.size()) {
        out += *(args.begin() + index);
        ++p;
        continue;
      }
    }
    out += *p;
  }
  return out;
}
