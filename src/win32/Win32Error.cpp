#include "win32/Win32Error.h"

#include <vector>

#include "win32/Handle.h"

#include "win32/Win32Texts.h"

namespace {

struct FailureLog {
  std::function<void(const std::wstring&)> log;
  std::vector<std::wstring> kept;
};

FailureLog& Sink() {
  static FailureLog sink;
  return sink;
}

}  // namespace

std::wstring SystemErrorText(DWORD code) {
  LocalText buffer;
  // With ALLOCATE_BUFFER the text argument is where the call puts the address of its buffer.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(buffer.Put()), 0, nullptr);
  std::wstring text(buffer ? buffer.Get() : L"", buffer ? length : 0);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  return text;
}

std::wstring Win32FailureText(const wchar_t* call, DWORD code) {
  std::wstring text = SystemErrorText(code);
  if (text.empty()) text = L"?";
  return FillText(win32_text::kCallFailed, {call, text, std::to_wstring(code)});
}

std::wstring ReportWin32Failure(const wchar_t* call) { return ReportWin32Failure(call, GetLastError()); }

std::wstring ReportWin32Failure(const wchar_t* call, DWORD code) {
  std::wstring line = Win32FailureText(call, code);
  OutputDebugStringW((line + L"\n").c_str());
  FailureLog& sink = Sink();
  if (sink.log) sink.log(line);
  else sink.kept.push_back(line);
  return line;
}

void SetWin32FailureLog(std::function<void(const std::wstring&)> log) {
  FailureLog& sink = Sink();
  sink.log = std::move(log);
  if (!sink.log) return;
  std::vector<std::wstring> kept;
  kept.swap(sink.kept);
  for (const std::wstring& line : kept) sink.log(line);
}

void Win32Check(bool ok, const wchar_t* call) {
  if (ok) return;
  const DWORD code = GetLastError();
  OutputDebugStringW((Win32FailureText(call, code) + L"\n").c_str());
}
