#pragma once
// The process and the desktop: paths, environment, other instances, launching.
#include <windows.h>

#include "port/Host.h"
#include "win32/Handle.h"

class Win32Host : public Host {
 public:
  // The main window: never counted as another instance, owner of what we launch.
  void SetOwnWindow(HWND window) { own_ = window; }

  std::u16string ExePath() const override;
  std::u16string CurrentDirectory() const override;
  std::u16string Environment(const std::u16string& name) const override;
  std::optional<std::u16string> AppVersion(std::u16string* error) const override;
  std::uint32_t ProcessId() const override { return GetCurrentProcessId(); }
  std::u16string Architecture() const override;
  std::optional<std::u16string> FileVersion(const std::u16string& path) const override;
  std::u16string WindowsVersion() const override;
  unsigned AnsiCodePage() const override { return GetACP(); }
  bool WindowExists(const std::u16string& caption) const override;
  void SendExitRequest(const std::u16string& caption) override;
  bool ClaimSingleInstance() override;
  void Launch(const std::u16string& path) override;
  void Exit(int code) override;

 private:
  HWND FindOther(const std::u16string& caption) const;

  HWND own_ = nullptr;
  Handle instanceLock_;
};

// Name of the per-session lock that one running copy holds.
inline constexpr wchar_t kSingleInstanceMutex[] = L"Local\\NiloOkcSync.SingleInstance";
