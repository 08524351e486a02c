#include "support/NiloProcess.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "support/ProcessStart.h"
#include "support/Timing.h"
#include "support/Till.h"
#include "win32/WindowMessages.h"

namespace {

bool SameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towupper(x) == std::towupper(y);
         });
}

}  // namespace

std::wstring EnvironmentBlock(const std::vector<std::pair<std::wstring, std::wstring>>& overrides) {
  std::vector<std::wstring> entries;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) entries.emplace_back(p);
    FreeEnvironmentStringsW(block);
  }
  for (const auto& [name, value] : overrides) {
    std::erase_if(entries, [&](const std::wstring& entry) {
      size_t eq = entry.find(L'=', 1);  // entries like "=C:=C:\" start with '='
      return eq != std::wstring::npos && SameName(entry.substr(0, eq), name);
    });
    entries.push_back(name + L"=" + value);
  }
  std::wstring out;
  for (const std::wstring& entry : entries) {
    out += entry;
    out += L'\0';
  }
  out += L'\0';
  return out;
}

namespace {

std::wstring ClassName(HWND window) {
  wchar_t name[256];
  int length = GetClassNameW(window, name, 256);
  return std::wstring(name, length > 0 ? length : 0);
}

}  // namespace

std::wstring WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &length))
    return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied))
    return {};
  text.resize(std::min<size_t>(copied, length));
  return text;
}

void PostExitRequest(HWND window) {
  PostMessageW(window, kExitRequestMessage, kExitRequestWParam, kExitRequestLParam);
}

std::vector<std::wstring> ChildTexts(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  std::vector<std::wstring> texts;
  for (HWND child : children) texts.push_back(WindowText(child));
  return texts;
}

std::vector<HWND> TopLevelWindows(DWORD pid, const wchar_t* className) {
  struct Search {
    DWORD pid;
    const wchar_t* className;
    std::vector<HWND> found;
  } search{pid, className, {}};
  EnumWindows(
      [](HWND window, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->pid && (!s->className || ClassName(window) == s->className)) s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

NiloProcess::NiloProcess(const Till& till) : till_(till) {}

NiloProcess::~NiloProcess() {
  if (!pi_.hProcess) return;
  if (Running()) {
    if (!window_) {
      std::vector<HWND> windows = TopLevelWindows(pi_.dwProcessId, kMainWindowClass);
      if (!windows.empty()) window_ = windows.front();
    }
    // A device operation in progress refuses the close; the request is repeated until the
    // program is free to end, then the process is terminated as the last resort.
    bool ended = PollUntil(kExitTimeoutMs, [&] {
      SendExitRequest();
      return WaitForSingleObject(pi_.hProcess, kExitRetryMs) == WAIT_OBJECT_0;
    });
    if (!ended) {
      std::fprintf(stderr, "note: Nilo.exe (process %lu) did not end on the exit request; terminating it\n",
                   static_cast<unsigned long>(pi_.dwProcessId));
      TerminateProcess(pi_.hProcess, 1);
      WaitForSingleObject(pi_.hProcess, kExitTimeoutMs);
    }
  }
  CloseHandle(pi_.hThread);
  CloseHandle(pi_.hProcess);
}

bool NiloProcess::Kill() const {
  if (!pi_.hProcess) return false;
  TerminateProcess(pi_.hProcess, 9);
  return WaitForSingleObject(pi_.hProcess, kExitTimeoutMs) == WAIT_OBJECT_0;
}

bool NiloProcess::Start(std::wstring* error) {
  std::vector<std::pair<std::wstring, std::wstring>> variables = till_.Environment();
  variables.insert(variables.end(), environment_.begin(), environment_.end());
  std::wstring environment = EnvironmentBlock(variables);
  const std::wstring folder = workingFolder_.empty() ? till_.ExeFolder() : workingFolder_;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  const DWORD failure = StartProcess(till_.ExePath().c_str(), L"\"" + till_.ExePath() + L"\"", FALSE,
                                     CREATE_UNICODE_ENVIRONMENT, environment.data(), folder.c_str(), si, &pi_);
  if (failure == 0) return true;
  *error = L"CreateProcessW failed with " + std::to_wstring(failure);
  return false;
}

HWND NiloProcess::WaitForWindow(const std::wstring& caption, DWORD timeoutMs) {
  window_ = nullptr;
  PollUntil(timeoutMs, [&] {
    for (HWND window : TopLevelWindows(pi_.dwProcessId, kMainWindowClass)) {
      if (WindowText(window) == caption) {
        window_ = window;
        return true;
      }
    }
    return !Running();
  });
  return window_;
}

HWND NiloProcess::WaitForDialog(const std::wstring& caption, DWORD timeoutMs) const {
  HWND dialog = nullptr;
  PollUntil(timeoutMs, [&] {
    for (HWND window : TopLevelWindows(pi_.dwProcessId, L"#32770")) {
      if (WindowText(window) == caption) {
        dialog = window;
        return true;
      }
    }
    return !Running();
  });
  return dialog;
}

std::optional<LRESULT> NiloProcess::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  DWORD_PTR result = 0;
  if (!window_ || !SendMessageTimeoutW(window_, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result))
    return std::nullopt;
  return static_cast<LRESULT>(result);
}

void NiloProcess::SendExitRequest() const { Send(kExitRequestMessage, kExitRequestWParam, kExitRequestLParam); }

std::optional<DWORD> NiloProcess::ExitByRequest() const {
  std::optional<DWORD> code;
  PollUntil(kExitTimeoutMs, [&] {
    PostExitRequest(window_);
    code = WaitForExit(500);
    return code.has_value();
  });
  return code;
}

bool NiloProcess::Running() const {
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> NiloProcess::WaitForExit(DWORD timeoutMs) const {
  if (!pi_.hProcess) return std::nullopt;
  // Pumping while waiting: the program may be sending to a window of this thread.
  if (!PollUntil(timeoutMs, [&] { return !Running(); })) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(pi_.hProcess, &code);
  return code;
}

std::wstring NiloProcess::ControlText(int id) const {
  HWND control = window_ ? GetDlgItem(window_, id) : nullptr;
  return control ? WindowText(control) : std::wstring();
}
