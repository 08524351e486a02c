#pragma once
// The process as the dry run sees it: no window, no other instance, nothing to start or end.
#include <string>

#include "port/Host.h"

class CheckHost final : public Host {
 public:
  std::u16string ExePath() const override { return {}; }
  std::u16string CurrentDirectory() const override { return {}; }
  std::u16string Environment(const std::u16string&) const override { return {}; }
  std::optional<std::u16string> AppVersion(std::u16string*) const override { return std::nullopt; }
  std::uint32_t ProcessId() const override { return 0; }
  std::u16string Architecture() const override { return {}; }
  std::optional<std::u16string> FileVersion(const std::u16string&) const override { return std::nullopt; }
  std::u16string WindowsVersion() const override { return {}; }
  unsigned AnsiCodePage() const override { return 0; }
  bool WindowExists(const std::u16string&) const override { return false; }
  void SendExitRequest(const std::u16string&) override {}
  bool ClaimSingleInstance() override { return true; }
  void Launch(const std::u16string&) override {}
  void Exit(int) override {}
};
