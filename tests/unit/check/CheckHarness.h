#pragma once
// The checker wired as nilo-check runs it on Linux, over a work folder of its own, plus the
// paths of the sale files the tests feed it.
#include <filesystem>
#include <string>
#include <vector>

#include "SimExports.h"
#include "SimGlobal.h"
#include "check/NiloCheck.h"
#include "common/Utf.h"
#include "device/DeviceLibrary.h"
#include "fakes/FakeClock.h"
#include "fakes/TempFolder.h"
#include "posix/Cp1254CodePage.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"
#include "posix/OpenSslSha256.h"
#include "posix/PosixFileSystem.h"

class StandInForCheck final : public CheckRegister {
 public:
  void Reset(const std::u16string& rollPath) override {
    sim::SimConfig config;
    if (!rollPath.empty()) config.rollPath = ToPosixPath(rollPath);
    sim::Global().Reset(config);
  }
};

struct CheckHarness {
  TempFolder work;
  PosixFileSystem files;
  Cp1254CodePage codePage;
  FixedRegional regional = FixedRegional::Turkish();
  FakeClock clock;
  DeviceLibrary device{sim::ExportedApi()};
  LibXmlDom xml;
  OpenSslSha256 sha256;
  StandInForCheck reg;

  CheckOutput Run(const std::vector<std::string>& args) {
    std::vector<std::u16string> wide;
    for (const auto& arg : args) wide.push_back(Utf8ToUtf16(arg));
    CheckOutput output = RunNiloCheck(wide, CheckPorts{files, codePage, regional, clock, device, xml, sha256}, reg,
                                      work.Path());
    // The work folder is left empty behind every run.
    EXPECT_TRUE(std::filesystem::is_empty(work.NativePath()));
    return output;
  }
};

inline std::string SourcePath(const std::string& relative) {
  return std::string(NILO_FIXTURES_DIR) + "/../../" + relative;
}

// The *.xml files of a source folder, sorted.
inline std::vector<std::string> SaleFilesIn(const std::string& relativeFolder) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath(relativeFolder))) {
    if (entry.path().extension() == ".xml") paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}
