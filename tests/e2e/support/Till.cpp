#include "support/Till.h"

#include <windows.h>

#include <atomic>

#include "support/Files.h"

namespace {

std::wstring NewRoot() {
  // A script that must know the till's folders before the test starts (to point a Linux
  // program at them) names the root; one till at a time then.
  wchar_t given[MAX_PATH + 1] = {};
  const DWORD givenLength = GetEnvironmentVariableW(L"NILO_E2E_TILL_ROOT", given, MAX_PATH + 1);
  if (givenLength > 0 && givenLength <= MAX_PATH) {
    std::wstring root(given, givenLength);
    if (root.back() != L'\\') root += L'\\';
    return root;
  }
  static std::atomic<int> counter{0};
  wchar_t temp[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  std::wstring base(temp, length);
  if (!base.empty() && base.back() != L'\\') base += L'\\';
  return base + L"nilo-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) +
         L"-" + std::to_wstring(GetTickCount64()) + L"\\";
}

bool MakeFolder(const std::wstring& path) {
  return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

std::wstring BuiltNiloExe() { return TestProgramFolder() + L"Nilo.exe"; }
std::wstring BuiltLibrary() { return TestProgramFolder() + L"libArExternalEasy.dll"; }

Till::Till() : root_(NewRoot()) { Lay(); }

bool Till::Lay() {
  auto fail = [this](const std::wstring& what) {
    error_ = what + L" (Windows error " + std::to_wstring(GetLastError()) + L")";
    return false;
  };
  for (const std::wstring& folder : {root_, HostFolder(), ExeFolder(), root_ + L"sim\\"})
    if (!MakeFolder(folder)) return fail(L"cannot create " + folder);
  if (!WriteBytes(HostFolder() + L"Ormanta.Exe", {})) return fail(L"cannot write the host program file");
  if (!CopyFileW(BuiltNiloExe().c_str(), ExePath().c_str(), FALSE)) return fail(L"cannot copy " + BuiltNiloExe());
  if (!CopyFileW(BuiltLibrary().c_str(), LibraryPath().c_str(), FALSE)) return fail(L"cannot copy " + BuiltLibrary());
  if (!WriteSimConfig()) return fail(L"cannot write " + SimConfigPath());
  return true;
}

Till::~Till() {
  // NILO_E2E_KEEP leaves the folder for a look after a failure.
  if (GetEnvironmentVariableW(L"NILO_E2E_KEEP", nullptr, 0) == 0) RemoveTree(root_.substr(0, root_.size() - 1));
}

bool Till::WriteSimConfig(const std::string& extra) {
  std::string text = "journal = " + Narrow(JournalPath()) + "\r\n" + extra;
  return WriteBytes(SimConfigPath(), text);
}

bool Till::RemoveLibrary() { return DeleteFileW(LibraryPath().c_str()) != 0; }

bool Till::ReplaceLibrary(const std::wstring& source) {
  return CopyFileW(source.c_str(), LibraryPath().c_str(), FALSE) != 0;
}

std::vector<std::string> Till::Journal() const { return ReadLines(JournalPath()); }

std::vector<std::pair<std::wstring, std::wstring>> Till::Environment() const {
  return {{L"COMPUTERNAME", kComputerName},
          {L"USERNAME", kUserName},
          {L"NILO_SIM_CONFIG", SimConfigPath()},
          {L"NILO_SIM_JOURNAL", JournalPath()}};
}
