#include "win32/LongPath.h"

#include "win32/WinText.h"

namespace {

bool IsDriveAbsolute(const std::wstring& path) {
  const wchar_t d = path.size() >= 3 ? path[0] : L'\0';
  const bool letter = (d >= L'A' && d <= L'Z') || (d >= L'a' && d <= L'z');
  return letter && path[1] == L':' && path[2] == L'\\';
}

}  // namespace

std::wstring ExtendedPath(const std::wstring& path) {
  // The prefix turns off every rewriting of the name: "/" and a doubled separator are put
  // right here (the two leading ones of a network path stay).
  std::wstring clean;
  clean.reserve(path.size());
  for (wchar_t c : path) {
    if (c == L'/') c = L'\\';
    if (c == L'\\' && clean.size() >= 2 && clean.back() == L'\\') continue;
    clean.push_back(c);
  }
  if (clean.starts_with(L"\\\\?\\") || clean.starts_with(L"\\\\.\\")) return clean;
  if (IsDriveAbsolute(clean)) return L"\\\\?\\" + clean;
  if (clean.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + clean.substr(2);
  return clean;  // relative: left to the system's own rules
}

std::wstring ExtendedPath(const std::u16string& path) { return ExtendedPath(ToWide(path)); }
