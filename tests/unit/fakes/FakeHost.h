#pragma once
// The process and desktop as the shell tests want them.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "port/Host.h"

class FakeHost : public Host {
 public:
  std::u16string exePath = u"C:\\Kasa\\Sync\\Nilo.exe";
  std::u16string currentDirectory = u"C:\\Kasa\\Sync";
  std::u16string computerName = u"KASA1";
  std::u16string userName = u"kasiyer";
  std::u16string version = u"1.0.0.7";
  bool versionReadable = true;
  std::uint32_t processId = 4242;
  std::u16string architecture = u"x64";
  std::map<std::u16string, std::u16string> fileVersions;  // by full path
  std::u16string windowsVersion = u"10.0.19045";
  unsigned ansiCodePage = 1254;
  std::set<std::u16string> windows;  // captions of other top-level windows
  bool instanceFree = true;
  std::vector<std::u16string> exitRequestsSent;
  std::vector<std::u16string> launched;
  std::vector<int> exits;

  std::u16string ExePath() const override { return exePath; }
  std::u16string CurrentDirectory() const override { return currentDirectory; }
  std::u16string Environment(const std::u16string& name) const override {
    if (name == u"COMPUTERNAME") return computerName;
    if (name == u"USERNAME") return userName;
    return {};
  }
  std::optional<std::u16string> AppVersion(std::u16string* error) const override {
    if (versionReadable) return version;
    if (error) *error = u"Belirtilen kaynak türü görüntü dosyasında bulunamıyor.";
    return std::nullopt;
  }
  std::uint32_t ProcessId() const override { return processId; }
  std::u16string Architecture() const override { return architecture; }
  std::optional<std::u16string> FileVersion(const std::u16string& path) const override {
    const auto found = fileVersions.find(path);
    if (found == fileVersions.end()) return std::nullopt;
    return found->second;
  }
  std::u16string WindowsVersion() const override { return windowsVersion; }
  unsigned AnsiCodePage() const override { return ansiCodePage; }
  bool WindowExists(const std::u16string& caption) const override {
    return windows.count(caption) != 0;
  }
  void SendExitRequest(const std::u16string& caption) override {
    exitRequestsSent.push_back(caption);
    windows.erase(caption);
  }
  bool ClaimSingleInstance() override { return instanceFree; }
  void Launch(const std::u16string& path) override { launched.push_back(path); }
  // The real one never returns; callers return right after it.
  void Exit(int code) override { exits.push_back(code); }
};
