// Pairing on the first activation, as the point-of-sale application and the operator see it:
// init.done or init.fail in the DataFolder, the window state, the SYNC button and the log.
#include <cstdio>

#include "PairedTill.h"
#include "support/FirstActivation.h"
#include "win32/Win32Texts.h"

namespace {

const std::wstring kAskingAgain =
    L"ÖKC yanıt vermedi (kapalı ya da kablosu takılı değil olabilir); ÖKC 30 saniyede bir yeniden "
    L"sorulacak, açıldığında eşleşme kendiliğinden tamamlanır.";


using namespace paired;

class PairingE2eTest : public PairedTillTest {};

// Windows-1254: Ü DC, ü FC, İ DD, ı FD, Ş DE, Ğ D0, ğ F0, Ç C7, ç E7, no-break space A0.
const std::string kInitDoneWithEscapedSection =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\r\n"
    "<Departmanlar>\r\n"
    "<Departman>\r\n<Adi>GIDA</Adi>\r\n<Kdv>10</Kdv>\r\n</Departman>\r\n"
    "<Departman>\r\n<Adi>Et &amp; S\xFCt</Adi>\r\n<Kdv>1</Kdv>\r\n</Departman>\r\n"
    "<Departman>\r\n<Adi>TEM\xDDZL\xDDK</Adi>\r\n<Kdv>20</Kdv>\r\n</Departman>\r\n"
    "<Departman>\r\n<Adi>\xDD\xC7"
    "ECEK</Adi>\r\n<Kdv>18</Kdv>\r\n</Departman>\r\n"
    "<Departman>\r\n<Adi>\xDE"
    "ARK\xDCTER\xDD</Adi>\r\n<Kdv>8</Kdv>\r\n</Departman>\r\n"
    "<Departman>\r\n<Adi>KIRTAS\xDDYE</Adi>\r\n<Kdv>20</Kdv>\r\n</Departman>\r\n"
    "<Departman>\r\n<Adi>MEYVE-SEBZE</Adi>\r\n<Kdv>0,5</Kdv>\r\n</Departman>\r\n"
    "<Departman>\r\n<Adi>D\xDD\xD0"
    "ER</Adi>\r\n<Kdv>0</Kdv>\r\n</Departman>\r\n"
    "</Departmanlar>\r\n";

TEST_F(PairingE2eTest, OutcomeShowsInTheResultFileTheWindowAndTheLog) {
  struct Case {
    const char* name;
    std::string simConfig;
    const wchar_t* staleFile;  // left by an earlier run, placed before the start
    const wchar_t* resultFile;
    std::string resultBytes;
    std::wstring statusLine;
    bool paired;
  };
  const Case cases[] = {
      {"paired", "section 2 = Et & S\xC3\xBCt;2\r\n", L"init.fail", L"init.done", kInitDoneWithEscapedSection,
       L"[+]\u00A0\u00A01 :  Eşleşme başarı ile tamamlandı...", true},
      {"port refused", "result AR_config_add_serial_interface = -5\r\n", L"init.done", L"init.fail",
       "[-]\xA0\xA0-5 :  Ba\xF0lant\xFD noktas\xFD a\xE7\xFDlamad\xFD...\r\n",
       L"[-]\u00A0\u00A0-5 :  Bağlantı noktası açılamadı...", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(till.WriteSimConfig(c.simConfig));
    ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
    DeleteFileW(DataPath(L"init.done").c_str());
    DeleteFileW(DataPath(L"init.fail").c_str());
    ASSERT_TRUE(WriteBytes(DataPath(c.staleFile), "stale\r\n"));

    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(Start(nilo));
    ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo));

    EXPECT_EQ(ReadBytes(DataPath(c.resultFile)), std::optional<std::string>(c.resultBytes));
    EXPECT_FALSE(FileExists(DataPath(c.staleFile))) << "the stale result file is still there";
    EXPECT_EQ(LastNonEmptyLogLine(nilo), c.statusLine) << Narrow(LastNonEmptyLogLine(nilo));
    // The button follows the pairing's outcome as the connect's last step, after the status line.
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] {
      return (IsWindowEnabled(GetDlgItem(nilo.Window(), IDC_BAGLANBTN)) != FALSE) == !c.paired;
    })) << "SYNC button";
    // Minimised as the first activation's last step exactly when paired.
    ASSERT_NO_FATAL_FAILURE(WaitForFirstActivationEnd(nilo, c.paired));
    if (c.paired)
      EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsIconic(nilo.Window()) != FALSE; })) << "not minimised";
    else
      EXPECT_FALSE(IsIconic(nilo.Window())) << "minimised";
    if (c.paired) {
      EXPECT_EQ(nilo.ControlText(IDC_K_ADI_1 + 1), L"Et & Süt") << "section row 2";
    }
    EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  }
}

// Another program holds the settings file at start (opened with no sharing) and lets go while
// the pairing runs: the pairing's saves and the exit leave the file as it was, with no error box.
TEST_F(PairingE2eTest, ASettingsFileHeldAtStartIsNotOverwritten) {
  // The defaults hold no port or id: the stand-in is told to pair anyway, after about 300 polls
  // (a few seconds), so that the file is free again when the pairing ends.
  ASSERT_TRUE(till.WriteSimConfig(
      "result AR_config_add_serial_interface = 0\r\nresult AR_config_add_device = 0\r\n"
      "result AR_start_service = 0\r\nresult AR_is_device_paired = 0\r\nfault AR_is_device_paired 300 = 1\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(true, L"Yine bekleriz"));
  const std::optional<std::string> before = ReadBytes(DataPath(L"NiloOKC.ini"));
  ASSERT_TRUE(before.has_value());
  HANDLE held = CreateFileW(DataPath(L"NiloOKC.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(Start(nilo));
  const std::wstring notRead = L"Ayar dosyası okunamadı; varsayılan ayarlar kullanılıyor: " + DataPath(L"NiloOKC.ini");
  const bool said = PollUntil(kStartTimeoutMs, [&] { return CountLogLines(nilo, notRead) == 1; });
  CloseHandle(held);
  ASSERT_TRUE(said) << "no log line for the unreadable file";

  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo));
  EXPECT_TRUE(FileExists(DataPath(L"init.done"))) << Narrow(LastNonEmptyLogLine(nilo));
  EXPECT_EQ(ReadBytes(DataPath(L"NiloOKC.ini")), before) << "overwritten after the pairing";
  EXPECT_EQ(nilo.WaitForDialog(win32_text::kApplicationTitle, 500), nullptr) << "an error box came up";
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  EXPECT_EQ(ReadBytes(DataPath(L"NiloOKC.ini")), before) << "overwritten at the exit";
}

ULONGLONG CpuMs(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  auto ms = [](const FILETIME& t) { return ((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000; };
  return ms(kernel) + ms(user);
}

// Also a measurement: the processor time the program spends in the wait, printed, not judged.
// Switched on a while after the program started: the wait ran out, and the register pairs in
// the same process with no hand at the till, publishes its tables and takes the next sale.
TEST_F(PairingE2eTest, ARegisterSwitchedOnAfterTheStartPairsOnItsOwnAndSells) {
  const std::wstring off = till.CablePath() + L"-off";
  HANDLE file = CreateFileW(off.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  ASSERT_TRUE(till.WriteSimConfig("switched_off = " + Narrow(off) + "\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(Start(nilo));
  ASSERT_TRUE(WaitForFile(DataPath(L"init.fail"), 2 * kStartTimeoutMs));
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return CountLogLines(nilo, kAskingAgain) == 1; }));
  const DWORD pid = nilo.ProcessId();

  ASSERT_TRUE(DeleteFileW(off.c_str()));
  const ULONGLONG switchedOn = GetTickCount64();
  ASSERT_TRUE(WaitForFile(DataPath(L"init.done"), 60000)) << "not paired within a minute";
  std::printf("[ MEASURE  ] switched on to init.done: %.1f s\n", (GetTickCount64() - switchedOn) / 1000.0);
  EXPECT_EQ(nilo.ProcessId(), pid);
  EXPECT_TRUE(nilo.Running()) << "restarted rather than paired";
  EXPECT_FALSE(FileExists(DataPath(L"init.fail")));
  EXPECT_EQ(CountLogLines(nilo, L"ÖKC yanıt verdi; eşleşme tamamlanıyor..."), 1u);

  ASSERT_TRUE(Drop(L"s1.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(WaitForResult(L"s1.done"));
  EXPECT_EQ(CountCalls(till.Journal(), "AR_start_service"), 1u);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

TEST_F(PairingE2eTest, ARegisterThatNeverPairsEndsTheWaitWithTheTimeOut) {
  ASSERT_TRUE(till.WriteSimConfig("paired_after = never\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(Start(nilo));
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, nilo.ProcessId());
  ASSERT_TRUE(process);
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return CountLogLines(nilo, L"Cihazla eşleşme başlatıldı...") > 0; }));
  const ULONGLONG cpuBefore = CpuMs(process), wallBefore = GetTickCount64();

  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo, 2 * kStartTimeoutMs));
  const ULONGLONG cpuAfter = CpuMs(process), wallAfter = GetTickCount64();
  CloseHandle(process);

  EXPECT_EQ(ReadBytes(DataPath(L"init.fail")),
            std::optional<std::string>("[-]\xA0\xA0-1 :  E\xFEleme i\xFElemi zaman a\xFE\xFDm\xFDna u\xF0rad\xFD ...\r\n"));
  EXPECT_EQ(LastNonEmptyLogLine(nilo), L"[-]\u00A0\u00A0-1 :  Eşleme işlemi zaman aşımına uğradı ...");
  EXPECT_EQ(CountLogLines(nilo, kAskingAgain), 1u);
  EXPECT_FALSE(FileExists(DataPath(L"init.done")));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsWindowEnabled(GetDlgItem(nilo.Window(), IDC_BAGLANBTN)) != FALSE; }));

  const double wallMs = static_cast<double>(wallAfter - wallBefore);
  const double cpuMs = static_cast<double>(cpuAfter - cpuBefore);
  std::printf("[ MEASURE  ] pairing wait: %.1f s, processor time %.2f s = %.1f %% of one core (%llu polls)\n",
              wallMs / 1000, cpuMs / 1000, wallMs > 0 ? 100 * cpuMs / wallMs : 0.0,
              static_cast<unsigned long long>(CountCalls(till.Journal(), "AR_is_device_paired")));
  RecordProperty("pairing_wait_cpu_percent", static_cast<int>(wallMs > 0 ? 100 * cpuMs / wallMs + 0.5 : 0));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

}  // namespace
