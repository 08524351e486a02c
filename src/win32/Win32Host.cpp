#include "win32/Win32Host.h"

#include <shellapi.h>

#include "win32/AppVersion.h"
#include "win32/ArLibraryLoader.h"
#include "win32/Win32Error.h"
#include "win32/WinText.h"
#include "win32/WindowMessages.h"

namespace {

// A copy that is ending (restart hand-off) gives the lock up within this time.
constexpr DWORD kLockWaitMs = 5000;

std::u16string ErrorText(DWORD code) {
  std::wstring text = ::SystemErrorText(code);
  if (text.empty()) text = L"Windows hata kodu " + std::to_wstring(code);
  return FromWide(text);
}

}  // namespace

std::u16string Win32Host::ExePath() const { return FromWide(::ExePath()); }

std::u16string Win32Host::CurrentDirectory() const {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return {};
  std::wstring dir(size, L'\0');
  DWORD length = GetCurrentDirectoryW(size, dir.data());
  dir.resize(length < size ? length : 0);
  return FromWide(dir);
}

std::u16string Win32Host::Environment(const std::u16string& name) const {
  std::wstring key = ToWide(name);
  DWORD size = GetEnvironmentVariableW(key.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  DWORD length = GetEnvironmentVariableW(key.c_str(), value.data(), size);
  value.resize(length < size ? length : 0);
  return FromWide(value);
}

std::optional<std::u16string> Win32Host::AppVersion(std::u16string* error) const {
  DWORD code = 0;
  std::optional<std::wstring> version = GetAppVersion(&code);
  if (version) return FromWide(*version);
  if (error) *error = ErrorText(code);
  return std::nullopt;
}

std::optional<std::u16string> Win32Host::FileVersion(const std::u16string& path) const {
  DWORD ignored = 0;
  std::optional<std::wstring> version = GetFileVersion(ToWide(path), &ignored);
  if (version) return FromWide(*version);
  return std::nullopt;
}

std::u16string Win32Host::WindowsVersion() const { return FromWide(GetWindowsVersion()); }

HWND Win32Host::FindOther(const std::u16string& caption) const {
  std::wstring text = ToWide(caption);
  HWND window = nullptr;
  do {
    // Our class too: another program's window with our caption is not a copy of us.
    window = FindWindowExW(nullptr, window, kMainWindowClass, text.c_str());
  } while (window && window == own_);
  return window;
}

std::u16string Win32Host::Architecture() const {
#if defined(_WIN64)
  return u"x64";
#else
  return u"x86";
#endif
}

bool Win32Host::WindowExists(const std::u16string& caption) const { return FindOther(caption) != nullptr; }

void Win32Host::SendExitRequest(const std::u16string& caption) {
  // Synchronous: returns once the other copy has handled it (and saved) or has ended.
  if (HWND other = FindOther(caption)) SendMessageW(other, kExitRequestMessage, kExitRequestWParam, kExitRequestLParam);
}

bool Win32Host::ClaimSingleInstance() {
  if (instanceLock_) return true;
  Handle lock(CreateMutexW(nullptr, FALSE, kSingleInstanceMutex));
  if (!lock) return false;
  DWORD wait = WaitForSingleObject(lock.Get(), kLockWaitMs);
  if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return false;
  instanceLock_ = std::move(lock);
  return true;
}

void Win32Host::Launch(const std::u16string& path) {
  ShellExecuteW(own_, nullptr, ToWide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32Host::Exit(int code) { ExitProcess(static_cast<UINT>(code)); }
