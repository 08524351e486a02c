#pragma once
// The application's ports wired for native tests: a fake window, host and clock, real files
// in a temporary folder, the Turkish code page and separators, the XML reader and the
// stand-in register behind the same C functions the program calls.
#include <string>
#include <vector>

#include "device/DeviceLibrary.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFolderWatch.h"
#include "fakes/FakeHost.h"
#include "fakes/FakeView.h"
#include "fakes/FlakyFileSystem.h"
#include "fakes/TempFolder.h"
#include "fakes/FakeCodePage.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"
#include "posix/OpenSslSha256.h"
#include "posix/PosixFileSystem.h"
#include "app/AppContext.h"
#include "app/register/Pairing.h"
#include "app/sale/SaleRoad.h"
#include "app/settings/SettingsHandlers.h"

class AppHarness {
 public:
  // simConfig: the stand-in's configuration text; the journal is added by the harness.
  explicit AppHarness(const std::string& simConfig = "");

  TempFolder temp;
  FakeView view;
  PosixFileSystem files;
  FlakyFileSystem flaky{files};  // what the program sees
  FakeCodePage codePage;
  FixedRegional regional = FixedRegional::Turkish();
  FakeClock clock;
  FakeHost host;
  DeviceLibrary device;
  LibXmlDom xml;
  OpenSslSha256 sha256;
  FakeFolderWatch watch;
  AppContext ctx;
  // The operations' own state, as the main form holds them.
  SettingsHandlers settings{ctx};
  SaleRoad road{ctx};
  Pairing pairing{ctx, settings, road};

  // The register's cable changed, or its library reloaded: a new configuration (journal and
  // state file kept), the register's numbers and an open receipt as they were.
  void RestartRegister(const std::string& simConfig = "");
  // The register's Z number and last completed receipt number, from its state file.
  std::pair<int, int> RegisterNumbers() const;
  // Where the stand-in's `unplugged` file goes.
  std::string CablePath() const { return temp.NativePath() + "/unplugged"; }
  void SetCable(bool plugged);

  // The stand-in's journal: its call lines, notes left out.
  std::vector<std::string> Journal() const;
  // The operation log holds this line.
  bool Logged(const std::u16string& line) const;
  // Journal lines starting with the function name.
  std::vector<std::string> Calls(const std::string& function) const;
  // Writes a file into the data folder.
  void PutDataFile(const std::u16string& name, const std::string& bytes);
  std::string ReadDataFile(const std::u16string& name) const;
  bool DataFileExists(const std::u16string& name) const;

 private:
  std::string Files() const;
  std::string journalPath_;
};
