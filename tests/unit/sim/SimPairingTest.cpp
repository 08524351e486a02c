#include <functional>

#include "SimFixture.h"

namespace simtest {
namespace {

namespace err = sim::err;

TEST_F(SimTest, TheExportedFunctionsMakeACompleteLibrary) { EXPECT_TRUE(lib.Available()); }

struct PollCase {
  const char* name;
  const char* config;
  std::vector<int> polls;  // answers of AR_is_device_paired, in order
};

TEST_F(SimTest, PairedPollsFollowTheConfiguration) {
  const PollCase cases[] = {
      {"defaults pair at once", "", {1, 1}},
      {"after two polls", "paired_after = 2", {0, 0, 1, 1}},
      {"never", "paired_after = never", {0, 0, 0, 0, 0, 0}},
      {"negative confirming check", "fault AR_is_device_paired 2 = -7", {1, -7, 1}},
      {"every poll fails", "result AR_is_device_paired = -3", {-3, -3}},
      {"a faulted poll is not counted as a poll",
       "paired_after = 1\nfault AR_is_device_paired 1 = -4",
       {-4, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.config);
    ASSERT_EQ(lib.ConfigAddSerialInterface("COM3"), 0);
    ASSERT_EQ(lib.ConfigAddDevice(kId), 0);
    ASSERT_EQ(lib.StartDeviceService(), 0);
    std::vector<int> polls;
    for (std::size_t i = 0; i < c.polls.size(); ++i) polls.push_back(lib.IsDevicePaired(kId));
    EXPECT_EQ(polls, c.polls);
  }
}

using Call = std::function<int(DeviceLibrary&)>;

Call Port(const char* name) {
  return [=](DeviceLibrary& l) { return l.ConfigAddSerialInterface(name); };
}
Call Device(const char* id) {
  return [=](DeviceLibrary& l) { return l.ConfigAddDevice(id); };
}
Call Service() {
  return [](DeviceLibrary& l) { return l.StartDeviceService(); };
}
Call Poll(const char* id) {
  return [=](DeviceLibrary& l) { return l.IsDevicePaired(id); };
}
Call Remove(const char* id) {
  return [=](DeviceLibrary& l) { return l.ConfigRemoveDevice(id); };
}

struct Step {
  Call call;
  int expected;
};

struct SequenceCase {
  const char* name;
  const char* config;
  std::vector<Step> steps;
};

TEST_F(SimTest, PairingCallsMustComeInOrder) {
  const SequenceCase cases[] = {
      {"the usual order",
       "",
       {{Port("COM3"), 0}, {Device(kId), 0}, {Service(), 0}, {Poll(kId), 1}}},
      {"port names",
       "",
       {{Port("COM"), err::kPortNotFound},
        {Port("COM0"), err::kPortNotFound},
        {Port("COM257"), err::kPortNotFound},
        {Port("LPT1"), err::kPortNotFound},
        {Port("COM3 "), err::kPortNotFound},
        {Port("com12"), 0},
        {Port("COM256"), 0}}},
      {"a port twice, whatever the letter case",
       "",
       {{Port("COM3"), 0}, {Port("com3"), err::kPortAlreadyOpen}}},
      {"device before port", "", {{Device(kId), err::kNoSerialInterface}}},
      {"empty device id", "", {{Port("COM3"), 0}, {Device(""), err::kInvalidDeviceId}}},
      {"a device twice",
       "",
       {{Port("COM3"), 0}, {Device(kId), 0}, {Device(kId), err::kDeviceAlreadyAdded}}},
      {"service without device", "", {{Service(), err::kNoDevice}}},
      {"poll before service",
       "",
       {{Port("COM3"), 0}, {Device(kId), 0}, {Poll(kId), err::kServiceNotStarted}}},
      {"poll for another id",
       "",
       {{Port("COM3"), 0},
        {Device(kId), 0},
        {Service(), 0},
        {Poll("KR0000000000"), err::kUnknownDevice}}},
      {"a removed device is no longer paired and can be added again",
       "",
       {{Port("COM3"), 0},
        {Device(kId), 0},
        {Service(), 0},
        {Remove(kId), 0},
        {Poll(kId), err::kUnknownDevice},
        {Remove(kId), err::kUnknownDevice},
        {Device(kId), 0},
        {Poll(kId), 1}}},
      {"removing a device never added", "", {{Remove(kId), err::kUnknownDevice}}},
      {"an injected port failure opens no port",
       "result AR_config_add_serial_interface = -5",
       {{Port("COM3"), -5}, {Device(kId), err::kNoSerialInterface}}},
      {"an injected device failure adds no device",
       "fault AR_config_add_device 1 = -6",
       {{Port("COM3"), 0}, {Device(kId), -6}, {Service(), err::kNoDevice}, {Device(kId), 0}}},
      {"an injected service failure starts nothing",
       "fault AR_start_service 1 = -8",
       {{Port("COM3"), 0},
        {Device(kId), 0},
        {Service(), -8},
        {Poll(kId), err::kServiceNotStarted}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.config);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(c.steps[i].call(lib), c.steps[i].expected) << "step " << i + 1;
    }
  }
}

TEST_F(SimTest, FaultsCountCallsPerFunctionAndChangeNothing) {
  Start("fault AR_get_vat_rate 2 = -5\nfault AR_begin_sale_receipt 1 = -9");
  double rate = -1;
  EXPECT_EQ(lib.GetVatRate(kId, 5, &rate), 0);
  EXPECT_EQ(rate, 18);
  SectionEntry entry{};
  EXPECT_EQ(lib.GetSectionEntry(kId, 1, &entry), 0);  // another function: its own count
  rate = -1;
  EXPECT_EQ(lib.GetVatRate(kId, 5, &rate), -5);
  EXPECT_EQ(rate, -1) << "a faulted call writes nothing";
  EXPECT_EQ(lib.GetVatRate(kId, 5, &rate), 0);
  EXPECT_EQ(rate, 18);

  EXPECT_EQ(lib.BeginSaleReceipt(kId), -9);
  EXPECT_EQ(lib.BeginSaleReceipt(kId), 1) << "the faulted call opened no receipt";
}

TEST_F(SimTest, AFaultOnTheNthCallBeatsAResultForEveryCall) {
  Start("result AR_print_daily_Xreport = -9\nfault AR_print_daily_Xreport 2 = 0");
  EXPECT_EQ(lib.PrintDailyXReport(kId), -9);
  EXPECT_EQ(lib.PrintDailyXReport(kId), 0);
  EXPECT_EQ(lib.PrintDailyXReport(kId), -9);
}

TEST_F(SimTest, ResetStartsANewRegister) {
  Pair();
  ASSERT_EQ(lib.BeginSaleReceipt(kId), 1);
  Start();
  EXPECT_EQ(lib.IsDevicePaired(kId), err::kServiceNotStarted);
  EXPECT_EQ(lib.BeginSaleReceipt(kId), 1);
}

}  // namespace
}  // namespace simtest
