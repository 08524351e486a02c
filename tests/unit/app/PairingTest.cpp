#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Utf.h"
#include "app/register/Pairing.h"
#include "fakes/AppHarness.h"

namespace {

const std::u16string kOk = u"[+]\u00A0\u00A0";
const std::u16string kFail = u"[-]\u00A0\u00A0";

struct PairingCase {
  const char* name;
  std::string config;
  std::u16string status;
};

TEST(Pairing, EachFailingStepGivesItsStatusLineAndInitFail) {
  const PairingCase cases[] = {
      {"serial", "result AR_config_add_serial_interface = -5",
       kFail + u"-5 :  Bağlantı noktası açılamadı..."},
      {"device", "result AR_config_add_device = -7", kFail + u"-7 :  Cihaz ID doğrulaması başarısız..."},
      {"service", "result AR_start_service = -9", kFail + u"-9 :  Servis başlatılamadı..."},
      {"confirm", "fault AR_is_device_paired 2 = -3", kFail + u"-3 :  Eşleşme başarısız..."},
      {"paired", "", kOk + u"1 :  Eşleşme başarı ile tamamlandı..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(c.config);
    app.PutDataFile(u"init.done", "stale");
    app.PutDataFile(u"init.fail", "stale");
    const std::u16string status = app.pairing.PairDevice(u"COM3");
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(app.view.log.at(app.view.log.size() - 3), c.status);
    EXPECT_FALSE(app.ctx.flags.Busy);
    const bool ok = status.rfind(kOk, 0) == 0;
    EXPECT_EQ(app.DataFileExists(u"init.done"), ok);
    EXPECT_EQ(app.DataFileExists(u"init.fail"), !ok);
    if (!ok) {
      EXPECT_EQ(app.ReadDataFile(u"init.fail"), *app.codePage.ToAnsi(status) + "\r\n");
      EXPECT_EQ(app.Calls("AR_config_remove_device").size(), 1u);
      EXPECT_FALSE(app.view.timerOn);
    }
  }
}

TEST(Pairing, SerialFailureSkipsTheDeviceButStillWithdrawsIt) {
  AppHarness app("result AR_config_add_serial_interface = -5");
  app.pairing.PairDevice(u"COM3");
  EXPECT_TRUE(app.Calls("AR_config_add_device").empty());
  const auto removals = app.Calls("AR_config_remove_device");
  ASSERT_EQ(removals.size(), 1u);
  EXPECT_EQ(removals[0].rfind("AR_config_remove_device(\"KR5807491359\") -> ", 0), 0u);
  EXPECT_TRUE(app.pairing.AddedDeviceIds().empty());
  EXPECT_TRUE(app.view.IsEnabled(Control::CommPortEdit));
  EXPECT_FALSE(app.view.IsEnabled(Control::Edit5));
}

TEST(Pairing, NeverPairedTimesOutAfterThirtySecondsOfTheClock) {
  AppHarness app("paired_after = never");
  app.view.onWaitForMessages = [&](int ms) { app.clock.Advance(ms * 100); };
  EXPECT_EQ(app.pairing.WaitForPairing(30, app.ctx.flags.PairingCancel), kTimedOut);
  EXPECT_GE(app.clock.NowMs(), 30000);
  EXPECT_LT(app.clock.NowMs(), 31000);
}

// The register was off when the program started: the wait runs out, the library keeps the
// device, and the register is asked again every half minute until it answers; the pairing then
// finishes in the same process, with the port, device and service the library already holds.
TEST(Pairing, ARegisterSwitchedOnLaterIsAskedAgainAndPairsWithoutTheOperator) {
  AppHarness app;
  const std::string off = app.temp.NativePath() + "/off";
  std::ofstream(off) << "off";
  app.RestartRegister("switched_off = " + off + "\n");
  app.view.onWaitForMessages = [&](int ms) { app.clock.Advance(ms * 100); };
  app.pairing.ConnectToDevice();
  ASSERT_FALSE(app.ctx.flags.DeviceReady);
  EXPECT_TRUE(app.DataFileExists(u"init.fail"));
  EXPECT_TRUE(app.Calls("AR_config_remove_device").empty()) << "the device was withdrawn";
  EXPECT_TRUE(app.Logged(u"ÖKC yanıt vermedi (kapalı ya da kablosu takılı değil olabilir); ÖKC 30 saniyede bir "
                         u"yeniden sorulacak, açıldığında eşleşme kendiliğinden tamamlanır."));

  const auto asks = [&] { return app.Calls("AR_is_device_paired").size(); };
  std::size_t asked = asks();
  app.clock.Advance(kAskAgainMs / 2);
  EXPECT_FALSE(app.pairing.RegisterCameBack());
  EXPECT_EQ(asks(), asked) << "asked before its time";
  app.clock.Advance(kAskAgainMs / 2);
  EXPECT_FALSE(app.pairing.RegisterCameBack());
  EXPECT_EQ(asks(), ++asked);

  std::filesystem::remove(off);
  EXPECT_FALSE(app.pairing.RegisterCameBack());
  app.clock.Advance(kAskAgainMs);
  ASSERT_TRUE(app.pairing.RegisterCameBack());
  EXPECT_TRUE(app.Logged(u"ÖKC yanıt verdi; eşleşme tamamlanıyor..."));
  app.pairing.ConnectToDevice();
  EXPECT_TRUE(app.ctx.flags.DeviceReady);
  EXPECT_TRUE(app.DataFileExists(u"init.done"));
  EXPECT_FALSE(app.DataFileExists(u"init.fail"));
  EXPECT_EQ(app.Calls("AR_config_add_serial_interface").size(), 1u);
  EXPECT_EQ(app.Calls("AR_config_add_device").size(), 1u);
  EXPECT_EQ(app.Calls("AR_start_service").size(), 1u);
  app.clock.Advance(2 * kAskAgainMs);
  EXPECT_FALSE(app.pairing.RegisterCameBack()) << "asked again once paired";
}

// What the operator must mend is never tried again on its own; nor is an id changed meanwhile.
TEST(Pairing, FailuresTheOperatorMustMendAreNotAskedAgain) {
  const struct {
    const char* name;
    std::string config;
    bool changeId;
  } cases[] = {
      {"the port", "result AR_config_add_serial_interface = -5\n", false},
      {"the device id", "result AR_config_add_device = -7\n", false},
      {"an id changed after the wait ran out", "paired_after = never\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(c.config);
    app.view.onWaitForMessages = [&](int ms) { app.clock.Advance(ms * 100); };
    app.pairing.ConnectToDevice();
    if (c.changeId) app.ctx.settings.DeviceId = u"KR0000000001";
    const std::size_t asked = app.Calls("AR_is_device_paired").size();
    for (int i = 0; i < 3; ++i) {
      app.clock.Advance(kAskAgainMs);
      EXPECT_FALSE(app.pairing.RegisterCameBack());
    }
    EXPECT_EQ(app.Calls("AR_is_device_paired").size(), asked);
  }
}

// A cancel set before the wait is forgotten; one arriving while the wait pumps messages ends it
// in that same pass, also when that pass's poll reported the pairing. The cancel is armed once,
// in the pass given, never again: re-arming it on every pass would hide a forgotten clear.
TEST(Pairing, CancelCountsOnlyWhenItArrivesDuringTheWait) {
  struct Case {
    const char* name;
    std::string config;
    bool before;    // set before the wait begins
    int armedPass;  // the pump pass in which the operator cancels; 0 none
    int result;
    std::size_t polls;  // AR_is_device_paired calls
  };
  const Case cases[] = {
      {"before the wait only: forgotten", "paired_after = 2", true, 0, kPaired, 4},
      {"in the pass whose poll reports paired", "paired_after = 0", false, 1, kCancelled, 1},
      {"in a later pass", "paired_after = never", true, 3, kCancelled, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(c.config);
    app.view.texts[Control::CommPortEdit] = u"3";
    app.view.texts[Control::DeviceIdEdit] = u"KR5807491359";
    // The register as PairDevice leaves it before the wait; the clock bounds a wait that
    // would never end.
    ASSERT_EQ(app.device.ConfigAddSerialInterface("COM3"), 0);
    ASSERT_GE(app.device.ConfigAddDevice("KR5807491359"), 0);
    ASSERT_GE(app.device.StartDeviceService(), 0);
    app.view.onWaitForMessages = [&](int) { app.clock.Advance(100); };
    app.ctx.flags.PairingCancel = c.before;
    int pass = 0;
    app.view.onProcessMessages = [&] {
      if (++pass == c.armedPass) app.pairing.CancelPairingIfAsked();
    };
    EXPECT_EQ(app.pairing.WaitForPairing(30, app.ctx.flags.PairingCancel), c.result);
    EXPECT_EQ(app.Calls("AR_is_device_paired").size(), c.polls);
  }
}

TEST(Pairing, HiddenCancelAnswersOnlyToItsPortAndId) {
  const struct {
    std::u16string port, id;
    bool cancels;
  } cases[] = {{u"3", u"KR5807491359", true}, {u"4", u"KR5807491359", false},
               {u"3", u"kr5807491359", false}, {u"03", u"KR5807491359", false}};
  for (const auto& c : cases) {
    AppHarness app;
    app.view.texts[Control::CommPortEdit] = c.port;
    app.view.texts[Control::DeviceIdEdit] = c.id;
    app.pairing.CancelPairingIfAsked();
    EXPECT_EQ(app.ctx.flags.PairingCancel, c.cancels);
  }
}

TEST(Pairing, SuccessPublishesSectionsWithRatesAndStartsPolling) {
  AppHarness app(
      "vat 1 = 18\nvat 2 = 0.5\n"
      "section 1 = Et & Süt;1\nsection 2 = ABCDEFGHIJKLMNOPQRSTUVWXYZ012345;2\n"
      "section 3 = Boş;9\n");
  // The field, not the setting, is what goes to the register.
  app.ctx.settings.PaymentTimeout = 120;
  app.view.texts[Control::Edit5] = u"300";
  app.pairing.ConnectToDevice();
  ASSERT_TRUE(app.ctx.flags.DeviceReady);
  const std::string done = app.ReadDataFile(u"init.done");
  std::vector<std::string> lines;
  for (size_t at = 0; at < done.size();) {
    const size_t end = done.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(done.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>");
  EXPECT_EQ(lines[3], "<Adi>Et &amp; S\xFCt</Adi>");
  EXPECT_EQ(lines[4], "<Kdv>18</Kdv>");
  EXPECT_EQ(lines[7], "<Adi>ABCDEFGHIJKLMNOPQRSTUVWXYZ012345</Adi>");
  EXPECT_EQ(lines[8], "<Kdv>0,5</Kdv>");
  EXPECT_EQ(lines[12], "<Kdv></Kdv>");
  EXPECT_EQ(lines[34], "</Departmanlar>");
  EXPECT_EQ(app.view.items[Control::K_KDV_1].size(), 8u);
  EXPECT_EQ(app.view.items[Control::K_KDV_8][1], u"% 0,5");
  EXPECT_EQ(app.view.Text(Control::K_ADI_2), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(app.view.SelectedIndex(Control::K_KDV_1), 0);
  EXPECT_EQ(app.view.SelectedIndex(Control::K_KDV_3), -1);
  EXPECT_TRUE(app.view.timerOn);
  EXPECT_TRUE(app.view.IsEnabled(Control::Edit5));
  EXPECT_FALSE(app.view.IsEnabled(Control::BaglanBtn));
  EXPECT_FALSE(app.view.IsEnabled(Control::CommPortEdit));
  EXPECT_EQ(app.view.balloonText, u"Eşleşme başarılı. Cihaz, GMP3 işleme hazır.");
  const auto timeouts = app.Calls("AR_set_payment_timeout");
  ASSERT_EQ(timeouts.size(), 1u);
  EXPECT_EQ(timeouts[0].rfind("AR_set_payment_timeout(300)", 0), 0u) << timeouts[0];
  EXPECT_EQ(app.ctx.settings.PaymentTimeout, 300);
  EXPECT_EQ(app.view.Text(Control::Edit5), u"300");
}

}  // namespace
