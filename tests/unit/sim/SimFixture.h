#pragma once
// Drives the stand-in register as the program does: through the exported AR_ functions,
// gathered into an ArApi and wrapped in a DeviceLibrary. Each test starts the process-wide
// register over, with its journal and paper roll in a fresh temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceLibrary.h"
#include "sim/SimExports.h"
#include "sim/SimGlobal.h"
#include "sim/engine/SimErrors.h"

namespace simtest {

using sim::ExportedApi;

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline constexpr const char* kId = "KR5807491359";

// A basket item as the program fills it: plu 1, everything else zero.
inline TReceiptItem Item(const char* description, double qty, double price, int section) {
  TReceiptItem item{};
  std::snprintf(item.description, sizeof item.description, "%s", description);
  item.qty = qty;
  item.price = price;
  item.section = section;
  item.plu = 1;
  return item;
}

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "nilo-sim-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Start();
  }

  void TearDown() override {
    sim::Global().Reset(sim::SimConfig());  // closes the files before they go
    std::filesystem::remove_all(dir_);
  }

  // A new register configured from this text; journal and roll go to the test's folder.
  void Start(std::string_view configText = "") {
    sim::SimConfig config = sim::ParseSimConfig(configText);
    config.journalPath = (dir_ / "journal.txt").string();
    config.rollPath = (dir_ / "roll.txt").string();
    std::filesystem::remove(config.journalPath);
    std::filesystem::remove(config.rollPath);
    sim::Global().Reset(std::move(config));
  }

  std::vector<std::string> Journal() const { return SplitLines(ReadFile(dir_ / "journal.txt")); }
  std::string Roll() const { return ReadFile(dir_ / "roll.txt"); }

  // Port, device, service and polls until paired.
  void Pair() {
    ASSERT_EQ(lib.ConfigAddSerialInterface("COM3"), 0);
    ASSERT_EQ(lib.ConfigAddDevice(kId), 0);
    ASSERT_EQ(lib.StartDeviceService(), 0);
    ASSERT_EQ(lib.IsDevicePaired(kId), 1);
  }

  int ReceiptNo(int basket) {
    int number = -1;
    EXPECT_EQ(lib.GetReceiptNo(kId, basket, &number), 0);
    return number;
  }

  std::filesystem::path dir_;
  DeviceLibrary lib{ExportedApi()};
};

}  // namespace simtest
