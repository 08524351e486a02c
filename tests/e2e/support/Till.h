#pragma once
// A till laid out in a fresh temporary folder:
//   <root>\Kasa\Ormanta.Exe          host program (empty file; enough to be detected)
//   <root>\Kasa\Sync\                working directory and exe folder: Nilo.exe, the library
//   <root>\Kasa\Sync\KASA1.kasiyer   DataFolder (COMPUTERNAME.USERNAME, both set for the child)
//   <root>\sim\sim.ini, journal.txt  stand-in register configuration and journal
// The folder is removed when the Till goes away. NILO_E2E_TILL_ROOT, when set, names <root>.
#include <string>
#include <utility>
#include <vector>

class Till {
 public:
  static constexpr wchar_t kComputerName[] = L"KASA1";
  static constexpr wchar_t kUserName[] = L"kasiyer";

  Till();
  ~Till();
  Till(const Till&) = delete;
  Till& operator=(const Till&) = delete;

  // False, with the reason in Error(), when a folder or a copy failed.
  bool Ready() const { return error_.empty(); }
  const std::wstring& Error() const { return error_; }

  std::wstring Root() const { return root_; }
  std::wstring HostFolder() const { return root_ + L"Kasa\\"; }
  std::wstring ExeFolder() const { return HostFolder() + L"Sync\\"; }
  std::wstring ExePath() const { return ExeFolder() + L"Nilo.exe"; }
  std::wstring LibraryPath() const { return ExeFolder() + L"libArExternalEasy.dll"; }
  std::wstring DataFolder() const { return ExeFolder() + kComputerName + L"." + kUserName; }
  std::wstring SimConfigPath() const { return root_ + L"sim\\sim.ini"; }
  std::wstring JournalPath() const { return root_ + L"sim\\journal.txt"; }
  // Stand-in files a test may name in its configuration: the paper roll, the register's
  // memory, the file whose presence means the cable is out, and the register's keypad.
  std::wstring RollPath() const { return root_ + L"sim\\roll.txt"; }
  std::wstring StatePath() const { return root_ + L"sim\\state.txt"; }
  std::wstring CablePath() const { return root_ + L"sim\\unplugged"; }
  // Lines appended here are done on the register's keypad before its next call.
  std::wstring KeypadPath() const { return root_ + L"sim\\keypad.txt"; }

  // Rewrites the stand-in's configuration: the journal line plus `extra` (UTF-8 lines).
  bool WriteSimConfig(const std::string& extra = {});
  bool RemoveLibrary();
  bool ReplaceLibrary(const std::wstring& source);
  // The stand-in's journal lines so far.
  std::vector<std::string> Journal() const;

  // Variables set for the program on top of this process's environment.
  std::vector<std::pair<std::wstring, std::wstring>> Environment() const;

 private:
  bool Lay();

  std::wstring root_;
  std::wstring error_;
};

// Build products beside this test program.
std::wstring BuiltNiloExe();
std::wstring BuiltLibrary();
