// What the point-of-sale application and the shop's support read besides the answers: the reason
// beside every .fail, the status file through a run of the program, and the kept operation log.
#include <cstdio>
#include <map>

#include "PairedTill.h"

namespace {

using namespace paired;

class AnswersE2eTest : public PairedTillTest {
 protected:
  // Key=value lines of a file the program wrote (Windows-1254), keys in file order.
  std::vector<std::pair<std::string, std::string>> Pairs(const std::wstring& name) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& line : ReadLines(DataPath(name))) {
      const std::size_t eq = line.find('=');
      pairs.emplace_back(line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1));
    }
    return pairs;
  }

  std::map<std::string, std::string> Status() const {
    std::map<std::string, std::string> values;
    for (auto& [key, value] : Pairs(L"NiloOKC.status")) values[key] = value;
    return values;
  }

  bool StatusSays(const std::string& key, const std::string& value) const { return Status()[key] == value; }

  static std::vector<std::string> Keys(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::string> keys;
    for (const auto& pair : pairs) keys.push_back(pair.first);
    return keys;
  }
};

// One line of 5.00 paid in cash.
std::string CashSale() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<satis><fistipi>satis</fistipi><toplam>5</toplam>"
         "<nakit>5</nakit><kredikarti>0</kredikarti><acik>0</acik><satirlar><satir><adi>Ekmek</adi>"
         "<miktar>1</miktar><fiyat>5</fiyat><Brut_Fiyat>5</Brut_Fiyat><departman>1</departman></satir>"
         "</satirlar></satis>";
}

TEST_F(AnswersE2eTest, ARefusedFileAndARegisterRefusalEachLeaveTheFailWithItsReason) {
  ASSERT_TRUE(till.WriteSimConfig("result AR_payment_item = -5\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));

  ASSERT_TRUE(Drop(L"r1.xml", Example("04-refused-no-payment.xml")));
  ASSERT_TRUE(WaitForResult(L"r1.fail"));
  // Written before the .fail appeared.
  EXPECT_TRUE(FileExists(DataPath(L"r1.fail.txt")));
  const auto refused = Pairs(L"r1.fail.txt");
  EXPECT_EQ(Keys(refused), (std::vector<std::string>{"Kod", "Mesaj", "Kural", "Eleman", "ElemanMetni", "Beklenen",
                                                     "TekrarDenenebilir", "Kalici"}));
  ASSERT_EQ(refused.size(), 8u);
  EXPECT_EQ(refused[0].second, "FILE_REFUSED");
  EXPECT_EQ(refused[1].second, Cp1254(L"Yazdırma işlemi hatalı... (Fiş bilgisi XML datadan okunamadı)"));
  EXPECT_EQ(refused[2].second, "odeme-yok");
  EXPECT_EQ(refused[3].second, "satis/nakit, satis/kredikarti, satis/acik");
  EXPECT_EQ(refused[6].second, "1") << "no receipt was completed: sending it again cannot print twice";
  EXPECT_EQ(refused[7].second, "1") << "the same file is refused again";

  ASSERT_TRUE(Drop(L"d1.xml", CashSale()));
  ASSERT_TRUE(WaitForResult(L"d1.fail"));
  EXPECT_TRUE(FileExists(DataPath(L"d1.fail.txt")));
  const auto device = Pairs(L"d1.fail.txt");
  EXPECT_EQ(Keys(device), (std::vector<std::string>{"Kod", "OkcKodu", "OkcMetni", "Mesaj", "TekrarDenenebilir",
                                                    "Kalici"}));
  ASSERT_EQ(device.size(), 6u);
  EXPECT_EQ(device[0].second, "DEVICE_REFUSED");
  EXPECT_EQ(device[1].second, "-5");
  EXPECT_FALSE(device[2].second.empty());
  EXPECT_EQ(device[3].second, Cp1254(L"Yazdırma işlemi hatalı... ( ") + device[2].second + " [-5] )");
  EXPECT_EQ(device[4].second, "1");
  EXPECT_EQ(device[5].second, "1") << "refused by the open receipt: the content is the likely cause";
  // The log shows the same failure text.
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] {
    return CountLogLines(nilo, L"Yazdırma işlemi hatalı... (Fiş bilgisi XML datadan okunamadı)") == 1;
  }));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

TEST_F(AnswersE2eTest, TheStatusFileFollowsPairingASaleAnOpenOutcomeAndTheExit) {
  // A slow pairing, a slow close, and a cable the test can pull.
  ASSERT_TRUE(till.WriteSimConfig("zno = 7\r\nreceiptno = 40\r\npaired_after = 200\r\ndelay AR_destroy_basket = 3000\r\nunplugged = " +
                                  Narrow(till.CablePath()) + "\r\nroll = " + Narrow(till.RollPath()) + "\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(Start(nilo));
  EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] { return StatusSays("Durum", "BASLIYOR"); })) << "no start seen";
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return StatusSays("Durum", "HAZIR"); }));
  std::map<std::string, std::string> status = Status();
  EXPECT_EQ(status["SurecNo"], std::to_string(nilo.ProcessId()));
  EXPECT_EQ(status["Mimari"], "x64");
  EXPECT_EQ(status["Port"], "COM3");
  EXPECT_EQ(status["CihazId"], kDeviceId);
  EXPECT_FALSE(status["Surum"].empty());
  EXPECT_FALSE(status["YazmaZamani"].empty());

  ASSERT_TRUE(Drop(L"s1.xml", CashSale()));
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return StatusSays("Durum", "FIS_YAZDIRILIYOR"); }));
  EXPECT_EQ(Status()["Satis"], "s1.xml");
  // The cable goes while the close is still on its way back (the window is blocked meanwhile, so
  // the roll tells): whether the receipt came out is open.
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] {
    return ReadBytes(till.RollPath()).value_or("").find("F\xC4\xB0\xC5\x9E NO") != std::string::npos;
  }));
  HANDLE cable = CreateFileW(till.CablePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(cable, INVALID_HANDLE_VALUE);
  CloseHandle(cable);
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return StatusSays("Durum", "OKC_BEKLENIYOR"); }))
      << "status: " << ReadBytes(DataPath(L"NiloOKC.status")).value_or("") << "\nlog: " << Narrow(nilo.ControlText(IDC_OPLOG));
  status = Status();
  EXPECT_EQ(status["AcikSatis"], "s1.xml");
  EXPECT_FALSE(status["AcikSatisBaslangic"].empty());
  EXPECT_FALSE(status["AcikSatisNedeni"].empty());
  EXPECT_TRUE(FileExists(DataPath(L"s1.xml"))) << "answered while the register was away";

  // The stand-in reads its cable file at every call: plugged back in once it lets go of it.
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return DeleteFileW(till.CablePath().c_str()) != FALSE; }));
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return StatusSays("Durum", "HAZIR"); }));
  status = Status();
  // The roll shows the receipt: once the register is back its numbers prove it.
  EXPECT_EQ(ReadBytes(DataPath(L"s1.done")), std::optional<std::string>(DoneFile(7, 41)));
  EXPECT_FALSE(FileExists(DataPath(L"s1.fail")));
  EXPECT_EQ(status["SonCevap"], "s1.done");
  EXPECT_EQ(status["AcikSatis"], "");
  EXPECT_EQ(status["BugunDone"], "1");
  EXPECT_EQ(status["SonZNo"], "7");
  EXPECT_EQ(status["SonFisNo"], "41");

  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  EXPECT_EQ(Status()["Durum"], "KAPANDI");
}

// A report on the register shows in the status file while it prints, and the till is ready after.
TEST_F(AnswersE2eTest, TheStatusFileShowsAReportWhileItPrints) {
  ASSERT_TRUE(till.WriteSimConfig("delay AR_print_daily_Xreport = 3000\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return StatusSays("Durum", "HAZIR"); }));
  SelectPage(nilo, kReportPage);
  Click(nilo, IDC_XRAPORBTN);
  EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] { return StatusSays("Durum", "RAPOR_VEYA_KISIM_AKTARIMI"); }))
      << "the report was never seen in the status file";
  EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] { return CountLogLines(nilo, L"X Raporu başarı ile yazdırıldı...") == 1; }));
  EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] { return StatusSays("Durum", "HAZIR"); }));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// Windows ending the session may end the process any moment after WM_ENDSESSION: by then the
// settings are saved and head office reads a closed program, not a live one left behind.
TEST_F(AnswersE2eTest, TheSessionEndingSavesTheSettingsAndLeavesTheClosedState) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return StatusSays("Durum", "HAZIR"); }));
  ASSERT_TRUE(DeleteFileW(DataPath(L"NiloOKC.ini").c_str()));

  EXPECT_EQ(nilo.Send(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), std::optional<LRESULT>(TRUE))
      << "the program held the session up";
  ASSERT_TRUE(nilo.Send(WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF).has_value());
  EXPECT_EQ(Status()["Durum"], "KAPANDI");
  EXPECT_TRUE(FileExists(DataPath(L"NiloOKC.ini"))) << "the settings were not saved";
  EXPECT_EQ(CountLogLines(nilo, L"Windows oturumu kapanıyor; ayarlar ve durum kaydediliyor."), 1u);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

TEST_F(AnswersE2eTest, TheKeptLogHoldsTheWindowsLinesAndFilesOlderThanNinetyDaysGoAtStart) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t today[32];
  swprintf(today, 32, L"NiloOKC-%04u%02u%02u.log", now.wYear, now.wMonth, now.wDay);
  const std::wstring logs = DataPath(L"Loglar");
  CreateDirectoryW(till.DataFolder().c_str(), nullptr);
  CreateDirectoryW(logs.c_str(), nullptr);
  ASSERT_TRUE(WriteBytes(logs + L"\\NiloOKC-20000101.log", "eski\r\n"));
  ASSERT_TRUE(WriteBytes(logs + L"\\" + today, "bugün önce\r\n"));

  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  ASSERT_TRUE(Drop(L"s1.xml", CashSale()));
  ASSERT_TRUE(WaitForResult(L"s1.done"));
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return CountLogLines(nilo, L"---------------------") >= 2; }));
  const std::vector<std::wstring> window = LogLines(nilo);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));

  EXPECT_FALSE(FileExists(logs + L"\\NiloOKC-20000101.log"));
  const std::vector<std::string> kept = ReadLines(logs + L"\\" + today);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept[0], "bugün önce") << "the day's file was not appended to";
  // Every window line is there, in order, after its date and time ("YYYY-MM-DD HH:MM:SS.mmm ").
  std::size_t at = 1;
  for (const std::wstring& line : window) {
    if (line.empty()) continue;
    const std::string want = Narrow(line);
    while (at < kept.size() && (kept[at].size() < 24 || kept[at].substr(24) != want)) ++at;
    ASSERT_LT(at, kept.size()) << "not kept: " << want;
    EXPECT_EQ(kept[at].substr(0, 4), std::to_string(now.wYear));
    ++at;
  }
}

}  // namespace
