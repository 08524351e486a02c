// What a power cut (or an editor) leaves behind, put in front of the real program: sale records
// emptied, cut, NUL-filled or edited, a whole one with a byte-order mark, settings files cut or
// emptied, answer files of an earlier sale cut beside a new sale. Nothing is guessed, no file
// stays without an answer, nothing prints twice, and the till sells again.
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

  // Paired, name (the plain example) open on the register and written down, then the program
  // ends as a power cut ends it. The record it left.
  void LeaveASaleOnTheRegister(const std::wstring& name, std::string& record) {
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
    ASSERT_TRUE(Drop(name, Example("01-plain-sale.xml")));
    ASSERT_TRUE(WaitForNumbers(Narrow(name)));
    ASSERT_TRUE(nilo.Kill());
    record = ReadBytes(DataPath(L"NiloOKC.inflight")).value_or("");
    ASSERT_NE(record.find("crc32\t"), std::string::npos) << record;
  }

  // The next sale prints, as receipt `receiptno` of the day, and is answered whole. The sale
  // file goes only after its answer is written: an earlier sale's .done may be there before.
  void ExpectTheTillSells(const std::wstring& base, int receiptno) {
    ASSERT_TRUE(Drop(base + L".xml", Example("01-plain-sale.xml")));
    ASSERT_TRUE(PollUntil(30000, [&] {
      return !FileExists(DataPath(base + L".xml")) && FileExists(DataPath(base + L".done"));
    })) << "the till does not sell";
    EXPECT_EQ(ReadBytes(DataPath(base + L".done")), DoneFile(1, receiptno));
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

struct DamagedRecordCase {
  const char* name;
  std::string (*damage)(const std::string& whole);
};

// The record of a sale left open on the register, emptied, cut before its end line, or with a
// number changed (its checksum no longer holds), while another sale waited beside it: nothing
// in it is believed, the operator is asked about each file, the receipt left open is voided
// once they have answered, and the till sells again. The rows run one after the other on the
// same register.
TEST_F(PowerCutE2eTest, ARecordEmptiedCutShortOrWithAWrongChecksumHasTheOperatorDecideEachFile) {
  const DamagedRecordCase cases[] = {
      {"empty", [](const std::string&) { return std::string(); }},
      {"cut before its end line", [](const std::string& whole) { return whole.substr(0, whole.rfind("crc32\t")); }},
      {"a number changed",
       [](const std::string& whole) {
         std::string edited = whole;
         char& last = edited[edited.find("\r\n", edited.find("numbers\t")) - 1];
         last = last == '9' ? '8' : '9';
         return edited;
       }},
  };
  ASSERT_NO_FATAL_FAILURE(Configure("delay AR_add_item_to_basket = 1500\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  // The receipts left open are voided without taking a number: row n's new sale is receipt n.
  int row = 0;
  for (const DamagedRecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring n = std::to_wstring(++row);
    const std::wstring open = L"a" + n + L".xml", waiting = L"b" + n + L".xml";
    std::string whole;
    ASSERT_NO_FATAL_FAILURE(LeaveASaleOnTheRegister(open, whole));
    const std::string damaged = c.damage(whole);
    ASSERT_TRUE(WriteBytes(DataPath(L"NiloOKC.inflight"), damaged));
    ASSERT_TRUE(Drop(waiting, Example("01-plain-sale.xml")));
    const std::size_t voids = CountCalls(till.Journal(), "AR_print_receipt_void");

    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(Start(nilo));
    ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo));
    EXPECT_EQ(ReadBytes(DataPath(L"NiloOKC.inflight.damaged")), damaged) << "not kept for support";
    EXPECT_EQ(CountLogLines(nilo, L"Sonucu operatöre sorulacak satış dosyaları: " + open + L", " + waiting), 1u);
    for (const std::wstring& name : {open, waiting}) {
      const std::wstring base = name.substr(0, name.size() - 4);
      EXPECT_FALSE(FileExists(DataPath(base + L".fail")) || FileExists(DataPath(base + L".done"))) << "guessed";
    }
    EXPECT_EQ(CountCalls(till.Journal(), "AR_print_receipt_void"), voids) << "voided before anyone decided";

    ASSERT_NO_FATAL_FAILURE(AnswerNotPrinted(nilo, open));
    EXPECT_GT(CountCalls(till.Journal(), "AR_print_receipt_void"), voids) << "the open receipt stays open";
    ASSERT_NO_FATAL_FAILURE(AnswerNotPrinted(nilo, waiting));
    ASSERT_NO_FATAL_FAILURE(ExpectTheTillSells(L"c" + n, row));
    EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  }
}

// A whole record with a byte-order mark put in front (an editor's) is read as whole: no question,
// nothing kept as damaged, and the sale it names settled from the register's numbers as after
// any crash: its receipt never completed, so it is answered .fail and may be sent again.
TEST_F(PowerCutE2eTest, AWholeRecordWithAByteOrderMarkIsSettledFromTheRegistersNumbers) {
  ASSERT_NO_FATAL_FAILURE(Configure("delay AR_add_item_to_basket = 1500\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  std::string whole;
  ASSERT_NO_FATAL_FAILURE(LeaveASaleOnTheRegister(L"s1.xml", whole));
  ASSERT_TRUE(WriteBytes(DataPath(L"NiloOKC.inflight"), "\xEF\xBB\xBF" + whole));

  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(Start(nilo));
  ASSERT_TRUE(WaitForResult(L"s1.fail")) << "log ends with " << Narrow(LastNonEmptyLogLine(nilo));
  EXPECT_EQ(CountLogLines(nilo, L"Yarım kalan satış bulundu: s1.xml"), 1u);
  EXPECT_EQ(ReadBytes(DataPath(L"s1.fail")), Example("01-plain-sale.xml"));
  const std::string reason = ReadBytes(DataPath(L"s1.fail.txt")).value_or("");
  EXPECT_EQ(reason.rfind("Kod=INTERRUPTED\r\n", 0), 0u) << reason;
  EXPECT_NE(reason.find("TekrarDenenebilir=1\r\n"), std::string::npos) << reason;
  EXPECT_GE(CountCalls(till.Journal(), "AR_print_receipt_void"), 1u) << "the open receipt stays open";
  EXPECT_FALSE(FileExists(DataPath(L"NiloOKC.inflight.damaged")));
  EXPECT_FALSE(WaitForQuestion(nilo, 0)) << "asked about a record that is whole";

  ASSERT_NO_FATAL_FAILURE(ExpectTheTillSells(L"s2", 1));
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

struct SettingsCase {
  const char* name;
  std::string bytes;
  bool whole;  // read as written: the pairing uses it
};

// The power went while NiloOKC.ini was written and the disk kept three of its six lines, or none,
// or only NUL bytes: the program says it could not read it, pairs with nothing, and never writes
// the defaults over it. A whole file an editor saved with a byte-order mark is read and kept as
// it is. The rows run one after the other in the same till.
TEST_F(PowerCutE2eTest, ASettingsFileCutShortEmptiedOrNulFilledIsNeverReplacedByTheDefaults) {
  const std::string six = std::string("3\r\n") + kDeviceId + "\r\n1\r\n120\r\n0\r\n\r\n";
  const SettingsCase cases[] = {
      {"cut short", std::string("3\r\n") + kDeviceId + "\r\n1\r\n", false},
      {"empty", "", false},
      {"NUL-filled", std::string(six.size(), '\0'), false},
      {"whole, with a byte-order mark", "\xEF\xBB\xBF" + six, true},
  };
  ASSERT_NO_FATAL_FAILURE(Configure(""));
  CreateDirectoryW(till.DataFolder().c_str(), nullptr);
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteFileW(DataPath(L"init.done").c_str());
    DeleteFileW(DataPath(L"init.fail").c_str());
    ASSERT_TRUE(WriteBytes(DataPath(L"NiloOKC.ini"), c.bytes));

    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(Start(nilo));
    ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo));
    const std::wstring unread = L"Ayar dosyası okunamadı; varsayılan ayarlar kullanılıyor: " + DataPath(L"NiloOKC.ini");
    EXPECT_EQ(CountLogLines(nilo, unread), c.whole ? 0u : 1u);
    EXPECT_EQ(FileExists(DataPath(L"init.done")), c.whole) << "paired on a port nobody chose, or not on the saved one";
    EXPECT_EQ(ReadBytes(DataPath(L"NiloOKC.ini")), c.bytes);
    EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
    EXPECT_EQ(ReadBytes(DataPath(L"NiloOKC.ini")), c.bytes) << "replaced at exit";
  }
}

struct EarlierAnswerCase {
  const char* name;
  const wchar_t* extension;  // of the earlier sale's answer file
  std::string bytes;         // what the cut left of it
};

// A power cut left an earlier sale's answer file cut or NUL-filled, and the point-of-sale
// application sends a new sale under the same name: the new sale prints once and gets its own
// answer, whole, with nothing of the earlier one beside it.
TEST_F(PowerCutE2eTest, AnEarlierSalesAnswerCutOrNulFilledGivesWayToTheNewSalesWholeAnswer) {
  const EarlierAnswerCase cases[] = {
      {".done cut short", L".done", "ZNo=1\r\nFN"},
      {".done NUL-filled", L".done", std::string(40, '\0')},
      {".fail NUL-filled", L".fail", std::string(Example("01-plain-sale.xml").size(), '\0')},
      {".fail.txt cut short", L".fail.txt", "Kod=INTER"},
      {".fail.txt NUL-filled", L".fail.txt", std::string(64, '\0')},
  };
  ASSERT_NO_FATAL_FAILURE(Configure(""));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  int row = 0;
  for (const EarlierAnswerCase& c : cases) {
    ASSERT_TRUE(WriteBytes(DataPath(L"e" + std::to_wstring(++row) + c.extension), c.bytes));
  }
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  row = 0;
  for (const EarlierAnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring base = L"e" + std::to_wstring(++row);
    const std::size_t begun = CountCalls(till.Journal(), "AR_begin_sale_receipt");
    ASSERT_NO_FATAL_FAILURE(ExpectTheTillSells(base, row));
    EXPECT_FALSE(FileExists(DataPath(base + L".fail")));
    EXPECT_FALSE(FileExists(DataPath(base + L".fail.txt")));
    EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), begun + 1) << "printed twice";
  }
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

}  // namespace
