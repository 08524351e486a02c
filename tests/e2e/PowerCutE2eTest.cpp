// What a power cut leaves behind, put in front of the real program: a sale record emptied by
// the disk, a settings file cut short. Nothing is guessed, no file stays without an answer, and
// the till sells again.
#include "PairedTill.h"
#include "win32/SaleQuestionDialog.h"

namespace {

using namespace paired;

class PowerCutE2eTest : public PairedTillTest {
 protected:
  void Configure(const std::string& extra) {
    ASSERT_TRUE(till.WriteSimConfig("roll = " + Narrow(till.RollPath()) + "\r\nstate = " + Narrow(till.StatePath()) +
                                    "\r\n" + extra));
  }

  // The question about name, answered "Fiş Çıkmadı" (the roll shows no receipt for it).
  void AnswerNotPrinted(const NiloProcess& nilo, const std::wstring& name) {
    HWND dialog = WaitForQuestion(nilo, kStartTimeoutMs);
    ASSERT_TRUE(dialog) << "no question about " << Narrow(name) << "; log ends with "
                        << Narrow(LastNonEmptyLogLine(nilo));
    std::wstring text;
    for (const std::wstring& child : ChildTexts(dialog)) text += child + L"\n";
    ASSERT_NE(text.find(name + L" satışının fişi ÖKC'den çıktı mı?"), std::wstring::npos) << Narrow(text);
    PressDialogButton(dialog, IDC_SQ_NOT_PRINTED);
    ASSERT_TRUE(WaitForResult(name.substr(0, name.size() - 4) + L".fail"));
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindow(dialog); })) << "the question stayed";
  }
};

// The power went while s1's receipt was open on the register, and the disk lost the record:
// it is NUL-filled. s2 was waiting beside it. The operator is asked about each, the receipt
// left open is voided, and the next sale prints.
TEST_F(PowerCutE2eTest, ARecordTheDiskFilledWithNulBytesHasTheOperatorDecideEachFile) {
  ASSERT_NO_FATAL_FAILURE(Configure("delay AR_add_item_to_basket = 1500\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  {
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartWithASaleOnTheRegister(nilo));
    ASSERT_TRUE(nilo.Kill());
  }
  const std::string damaged(96, '\0');
  ASSERT_TRUE(WriteBytes(DataPath(L"NiloOKC.inflight"), damaged));
  ASSERT_TRUE(Drop(L"s2.xml", Example("01-plain-sale.xml")));

  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(Start(nilo));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo));
  EXPECT_EQ(ReadBytes(DataPath(L"NiloOKC.inflight.damaged")), damaged) << "not kept for support";
  EXPECT_EQ(CountLogLines(nilo, L"Sonucu operatöre sorulacak satış dosyaları: s1.xml, s2.xml"), 1u);
  EXPECT_NE(ReadBytes(DataPath(L"NiloOKC.status")).value_or("").find(Cp1254(L"Satış kaydı bozuk")), std::string::npos)
      << ReadBytes(DataPath(L"NiloOKC.status")).value_or("no status file");
  EXPECT_FALSE(FileExists(DataPath(L"s1.fail")) || FileExists(DataPath(L"s1.done"))) << "guessed";
  EXPECT_FALSE(FileExists(DataPath(L"s2.fail")) || FileExists(DataPath(L"s2.done"))) << "guessed";
  EXPECT_EQ(CountCalls(till.Journal(), "AR_print_receipt_void"), 0u) << "voided before anyone decided";

  ASSERT_NO_FATAL_FAILURE(AnswerNotPrinted(nilo, L"s1.xml"));
  EXPECT_GE(CountCalls(till.Journal(), "AR_print_receipt_void"), 1u) << "the open receipt stays open";
  ASSERT_NO_FATAL_FAILURE(AnswerNotPrinted(nilo, L"s2.xml"));
  EXPECT_EQ(ReadBytes(DataPath(L"s2.fail")), Example("01-plain-sale.xml"));

  // The till sells again: the first completed receipt of the day.
  ASSERT_TRUE(Drop(L"s3.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(PollUntil(30000, [&] { return FileExists(DataPath(L"s3.done")); })) << "the till does not sell";
  EXPECT_EQ(ReadBytes(DataPath(L"s3.done")), DoneFile(1, 1));
  // The record goes just after the answer is written.
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !FileExists(DataPath(L"NiloOKC.inflight")); }));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// A record edited by hand names a file outside the data folder: nothing there is renamed or
// deleted; the record counts as damaged and the sale file found at start goes to the operator.
TEST_F(PowerCutE2eTest, AHandEditedRecordNamingAFileOutsideTheDataFolderTouchesNothingThere) {
  ASSERT_NO_FATAL_FAILURE(Configure(""));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  const std::wstring outside = till.HostFolder() + L"kasa.xlsx";
  ASSERT_TRUE(WriteBytes(outside, "not a sale"));
  ASSERT_TRUE(WriteBytes(DataPath(L"NiloOKC.inflight"), "fail\t..\\..\\kasa.xlsx\r\n"));
  ASSERT_TRUE(Drop(L"s1.xml", Example("01-plain-sale.xml")));

  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(Start(nilo));
  // The question comes while the pairing still runs; a click before its end is not taken.
  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo));
  ASSERT_NO_FATAL_FAILURE(AnswerNotPrinted(nilo, L"s1.xml"));
  EXPECT_EQ(ReadBytes(outside), std::optional<std::string>("not a sale"));
  EXPECT_FALSE(FileExists(till.HostFolder() + L"kasa.fail"));
  EXPECT_EQ(ReadBytes(DataPath(L"NiloOKC.inflight.damaged")), std::optional<std::string>("fail\t..\\..\\kasa.xlsx\r\n"));

  ASSERT_TRUE(Drop(L"s2.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(PollUntil(30000, [&] { return FileExists(DataPath(L"s2.done")); })) << "the till does not sell";
  EXPECT_EQ(ReadBytes(DataPath(L"s2.done")), DoneFile(1, 1));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// The power went while NiloOKC.ini was written: three of its six lines are on the disk. The
// program says it could not read it, pairs with nothing, and never writes the defaults over it.
TEST_F(PowerCutE2eTest, ASettingsFileCutShortIsNeverReplacedByTheDefaults) {
  ASSERT_NO_FATAL_FAILURE(Configure(""));
  CreateDirectoryW(till.DataFolder().c_str(), nullptr);
  const std::string cut = std::string("3\r\n") + kDeviceId + "\r\n1\r\n";
  ASSERT_TRUE(WriteBytes(DataPath(L"NiloOKC.ini"), cut));

  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(Start(nilo));
  ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo));
  EXPECT_EQ(CountLogLines(nilo, L"Ayar dosyası okunamadı; varsayılan ayarlar kullanılıyor: " + DataPath(L"NiloOKC.ini")),
            1u);
  EXPECT_TRUE(FileExists(DataPath(L"init.fail"))) << "paired on a port nobody chose";
  EXPECT_EQ(ReadBytes(DataPath(L"NiloOKC.ini")), cut);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  EXPECT_EQ(ReadBytes(DataPath(L"NiloOKC.ini")), cut) << "replaced at exit";
}

}  // namespace
