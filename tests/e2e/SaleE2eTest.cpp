// The road of a sale through the real program: a sale file dropped into the DataFolder, the
// register's calls in the journal, the result file beside it.
#include <cstdio>

#include "PairedTill.h"

namespace {

using namespace paired;

// The sale dropped to show that the program has looked at the DataFolder since the files before
// it were there. The system lists a folder in name order (checked before every drop), and this
// name comes after every other of these tests, so the look that took it met all of them first.
constexpr wchar_t kMarker[] = L"zz-isaret";
// Longer than two ticks of the folder poll's one-second timer.
constexpr ULONGLONG kQuietMs = 2500;

class SaleE2eTest : public PairedTillTest {
 protected:
  // Names in the DataFolder, in the order the system lists them.
  std::vector<std::wstring> Listing() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((till.DataFolder() + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

  // Drops `sale` under the marker's name and waits for its answer (`extension` "done" or
  // "fail") and the end of its sale: a look has met every file present before, and taken the
  // marker after them.
  ::testing::AssertionResult LookedAt(const NiloProcess& nilo, const std::string& sale,
                                      const std::wstring& extension) {
    const std::wstring staging = DataPath(std::wstring(kMarker) + L".xml.part");
    if (!WriteBytes(staging, sale)) return ::testing::AssertionFailure() << "cannot write the marker";
    const std::vector<std::wstring> names = Listing();
    if (names.empty() || names.back() != std::wstring(kMarker) + L".xml.part")
      return ::testing::AssertionFailure() << "the marker is not listed after every other name";
    const std::size_t logBefore = nilo.ControlText(IDC_OPLOG).size();
    if (!MoveFileW(staging.c_str(), DataPath(std::wstring(kMarker) + L".xml").c_str()))
      return ::testing::AssertionFailure() << "cannot rename the marker";
    if (!WaitForResult(std::wstring(kMarker) + L"." + extension))
      return ::testing::AssertionFailure() << "the marker was not answered ." << Narrow(extension);
    // A sale's log ends with a rule and two empty lines, after its answer and every register
    // call of it.
    const std::wstring opened = std::wstring(kMarker) + L".xml açılıyor...";
    const std::wstring end = L"\r\n---------------------\r\n\r\n";
    if (!PollUntil(kSendTimeoutMs, [&] {
          const std::wstring log = nilo.ControlText(IDC_OPLOG);
          return log.find(opened, logBefore) != std::wstring::npos && log.size() >= end.size() &&
                 log.compare(log.size() - end.size(), end.size(), end) == 0;
        }))
      return ::testing::AssertionFailure() << "the marker's sale did not end";
    return ::testing::AssertionSuccess();
  }

  // The marker's answer taken away, so that its name can be dropped again.
  void ForgetMarker() {
    for (const wchar_t* result : {L".done", L".fail", L".fail.txt"})
      DeleteFileW(DataPath(kMarker + std::wstring(result)).c_str());
  }
};

// The calls that shape a receipt; the subtotals, whose values are the register's own, are left out.
const std::vector<std::string> kReceiptCalls = {
    "AR_begin_sale_receipt", "AR_bill_info_receipt", "AR_print_info_lines", "AR_add_item_to_basket",
    "AR_receipt_adjustment", "AR_print_pharmacy_item", "AR_payment_item", "AR_destroy_basket",
    "AR_get_zno", "AR_get_receiptno", "AR_print_receipt_void"};

std::string Item(const char* description, const char* qty, const char* price, int section) {
  return std::string("AR_add_item_to_basket(\"KR5807491359\", 1, {description=\"") + description + "\", qty=" + qty +
         ", price=" + price + ", section=" + std::to_string(section) +
         ", plu=1, barcode=\"\", sale_unit=0, vat_rate=0}) -> 0";
}

TEST_F(SaleE2eTest, ThePlainExamplePrintsInEitherLayoutAndAnswersWithDone) {
  struct Case {
    const char* name;
    bool detailed;
    std::wstring footer;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"basic: net prices, no adjustments",
       false,
       L"",
       {"AR_begin_sale_receipt(\"KR5807491359\") -> 1", "AR_get_zno(\"KR5807491359\", 1, out) -> 0 out=1",
        "AR_get_receiptno(\"KR5807491359\", 1, out) -> 0 out=0", Item("Ekmek", "2", "2.5", 1), Item("Peynir", "1", "25.5", 2),
        "AR_payment_item(\"KR5807491359\", \"K.KARTI\", 3, 20, 0, 1) -> 0",
        "AR_payment_item(\"KR5807491359\", \"NAKIT\", 1, 10.5, 0, 1) -> 0",
        "AR_destroy_basket(\"KR5807491359\", 1) -> 0", "AR_get_zno(\"KR5807491359\", 1, out) -> 0 out=1",
        "AR_get_receiptno(\"KR5807491359\", 1, out) -> 0 out=1"}},
      {"detailed: gross prices, header, line discount, centred footer",
       true,
       L"Teşekkürler",
       {"AR_begin_sale_receipt(\"KR5807491359\") -> 1", "AR_get_zno(\"KR5807491359\", 1, out) -> 0 out=1",
        "AR_get_receiptno(\"KR5807491359\", 1, out) -> 0 out=0",
        "AR_print_info_lines(\"KR5807491359\", 2, 2, \"URUNLER\") -> 0", Item("Ekmek", "2", "2.5", 1),
        Item("Peynir", "1", "27", 2), "AR_print_info_lines(\"KR5807491359\", 1, 2, \"URUN INDIRIMLERI\") -> 0",
        "AR_receipt_adjustment(\"KR5807491359\", \"Peynir\", 2, 3, 1.5, 1) -> 0",
        "AR_print_info_lines(\"KR5807491359\", 4, 2, \"      Tesekkurler      \") -> 0",
        "AR_payment_item(\"KR5807491359\", \"K.KARTI\", 3, 20, 0, 1) -> 0",
        "AR_payment_item(\"KR5807491359\", \"NAKIT\", 1, 10.5, 0, 1) -> 0",
        "AR_destroy_basket(\"KR5807491359\", 1) -> 0", "AR_get_zno(\"KR5807491359\", 1, out) -> 0 out=1",
        "AR_get_receiptno(\"KR5807491359\", 1, out) -> 0 out=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each run is a new register day (the stand-in lives in the program): Z 1, receipt 1.
    DeleteFileW(DataPath(L"s1.done").c_str());
    ASSERT_NO_FATAL_FAILURE(WriteSettings(c.detailed, c.footer));
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
    // A result of an earlier sale of the same name goes before the new sale is read.
    ASSERT_TRUE(WriteBytes(DataPath(L"s1.fail"), "stale"));
    const std::size_t before = till.Journal().size();

    ASSERT_TRUE(Drop(L"s1.xml", Example("01-plain-sale.xml")));
    ASSERT_TRUE(WaitForResult(L"s1.done"));
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return ReadBytes(DataPath(L"s1.done")) == DoneFile(1, 1); }))
        << ReadBytes(DataPath(L"s1.done")).value_or("(unreadable)");
    // The sale file goes just after its answer is written.
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !FileExists(DataPath(L"s1.xml")); }));
    EXPECT_FALSE(FileExists(DataPath(L"s1.fail")));
    std::vector<std::string> journal = till.Journal();
    journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(Calls(journal, kReceiptCalls), c.calls);
    EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  }
}

// The shipped example files, one after the other in the detailed layout, as the register sees
// them. The third example's receipt discount has a rate (5 %) unlike its amount (6.00): the
// register must get the amount.
TEST_F(SaleE2eTest, TheShippedExamplesReachTheRegisterAsTheirJournalShows) {
  struct Case {
    const char* file;
    const wchar_t* result;
    std::vector<std::string> calls;
  };
  auto item = [](int basket, const char* description, const char* qty, const char* price, int section) {
    return "AR_add_item_to_basket(\"KR5807491359\", " + std::to_string(basket) + ", {description=\"" + description +
           "\", qty=" + qty + ", price=" + price + ", section=" + std::to_string(section) +
           ", plu=1, barcode=\"\", sale_unit=0, vat_rate=0}) -> 0";
  };
  // The register's numbers, read right after the receipt opened: the last completed receipt.
  auto numbers = [](int basket, int receiptno) {
    const std::string id = "(\"KR5807491359\", " + std::to_string(basket) + ", out) -> 0 out=";
    return std::vector<std::string>{"AR_get_zno" + id + "1", "AR_get_receiptno" + id + std::to_string(receiptno)};
  };
  auto opened = [&](int basket, int receiptno, std::vector<std::string> rest) {
    std::vector<std::string> calls{"AR_begin_sale_receipt(\"KR5807491359\") -> " + std::to_string(basket)};
    for (std::string& line : numbers(basket, receiptno)) calls.push_back(std::move(line));
    for (std::string& line : rest) calls.push_back(std::move(line));
    return calls;
  };
  const Case cases[] = {
      {"01-plain-sale.xml",
       L"01-plain-sale.done",
       opened(1, 0, {"AR_print_info_lines(\"KR5807491359\", 2, 2, \"URUNLER\") -> 0",
        item(1, "Ekmek", "2", "2.5", 1), item(1, "Peynir", "1", "27", 2),
        "AR_print_info_lines(\"KR5807491359\", 1, 2, \"URUN INDIRIMLERI\") -> 0",
        "AR_receipt_adjustment(\"KR5807491359\", \"Peynir\", 2, 3, 1.5, 1) -> 0",
        "AR_payment_item(\"KR5807491359\", \"K.KARTI\", 3, 20, 0, 1) -> 0",
        "AR_payment_item(\"KR5807491359\", \"NAKIT\", 1, 10.5, 0, 1) -> 0",
        "AR_destroy_basket(\"KR5807491359\", 1) -> 0", "AR_get_zno(\"KR5807491359\", 1, out) -> 0 out=1",
        "AR_get_receiptno(\"KR5807491359\", 1, out) -> 0 out=1"})},
      {"02-invoice.xml",
       L"02-invoice.done",
       opened(2, 1, {"AR_bill_info_receipt(\"KR5807491359\", \"12345678901\", \"ABC\", 123) -> 0",
        "AR_print_info_lines(\"KR5807491359\", 2, 2, \"URUNLER\") -> 0", item(2, "Deterjan", "1", "40", 3),
        item(2, "Sunger", "3", "4", 3), "AR_payment_item(\"KR5807491359\", \"NAKIT\", 1, 52, 0, 2) -> 0",
        "AR_destroy_basket(\"KR5807491359\", 2) -> 0", "AR_get_zno(\"KR5807491359\", 2, out) -> 0 out=1",
        "AR_get_receiptno(\"KR5807491359\", 2, out) -> 0 out=2"})},
      {"03-detailed-discounts.xml",
       L"03-detailed-discounts.done",
       opened(3, 2, {"AR_print_info_lines(\"KR5807491359\", 2, 2, \"URUNLER\") -> 0",
        item(3, "Beyaz Peynir Tam Yagli ", "1", "65", 1), item(3, "Cay", "3", "22.5", 4),
        "AR_print_info_lines(\"KR5807491359\", 1, 2, \"URUN INDIRIMLERI\") -> 0",
        "AR_receipt_adjustment(\"KR5807491359\", \"Beyaz Peynir Tam Yag\", 2, 3, 5, 3) -> 0",
        "AR_receipt_adjustment(\"KR5807491359\", \"3xCay\", 2, 3, 7.5, 3) -> 0",
        "AR_print_info_lines(\"KR5807491359\", 1, 2, \"GENEL INDIRIMLER\") -> 0",
        "AR_receipt_adjustment(\"KR5807491359\", \"INDIRIM 1\", 2, 3, 6, 3) -> 0",
        "AR_payment_item(\"KR5807491359\", \"K.KARTI\", 3, 50, 0, 3) -> 0",
        "AR_payment_item(\"KR5807491359\", \"K.KARTI\", 3, 64, 0, 3) -> 0",
        "AR_destroy_basket(\"KR5807491359\", 3) -> 0", "AR_get_zno(\"KR5807491359\", 3, out) -> 0 out=1",
        "AR_get_receiptno(\"KR5807491359\", 3, out) -> 0 out=3"})},
      // Refused before the register is asked for a receipt: only the void, with none open.
      {"04-refused-no-payment.xml", L"04-refused-no-payment.fail", {"AR_print_receipt_void(\"KR5807491359\") -> -52"}},
  };
  ASSERT_NO_FATAL_FAILURE(WriteSettings(true));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string sale = Example(c.file);
    ASSERT_FALSE(sale.empty());
    const std::size_t before = till.Journal().size();
    const std::wstring name(c.file, c.file + std::strlen(c.file));
    ASSERT_TRUE(Drop(name, sale));
    ASSERT_TRUE(WaitForResult(c.result));
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !FileExists(DataPath(name)); }));
    // The answer is complete once the register's last call of the sale is in the journal.
    std::vector<std::string> calls;
    PollUntil(kSendTimeoutMs, [&] {
      std::vector<std::string> journal = till.Journal();
      journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(before));
      calls = Calls(journal, kReceiptCalls);
      return calls == c.calls;
    });
    EXPECT_EQ(calls, c.calls);
  }
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

TEST_F(SaleE2eTest, ARefusedFileIsAnsweredWithItselfAsFailAndAVoid) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  ASSERT_TRUE(WriteBytes(DataPath(L"s1.done"), "ZNo=1\r\nFNo=7\r\n"));
  const std::size_t before = till.Journal().size();

  const std::string sale = Example("04-refused-no-payment.xml");
  ASSERT_FALSE(sale.empty());
  ASSERT_TRUE(Drop(L"s1.xml", sale));
  ASSERT_TRUE(WaitForResult(L"s1.fail"));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return ReadBytes(DataPath(L"s1.fail")) == sale; }))
      << "s1.fail differs from the dropped file";
  EXPECT_FALSE(FileExists(DataPath(L"s1.done"))) << "the stale result is still there";
  EXPECT_FALSE(FileExists(DataPath(L"s1.xml")));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] {
    return CountLogLines(nilo, L"Yazdırma işlemi hatalı... (Fiş bilgisi XML datadan okunamadı)") == 1;
  })) << "no failure text in the log";

  std::vector<std::string> journal = till.Journal();
  journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(before));
  std::vector<std::string> calls = Calls(journal, kReceiptCalls);
  ASSERT_EQ(calls.size(), 1u) << "more than the void was sent";
  EXPECT_EQ(calls[0].rfind("AR_print_receipt_void(\"KR5807491359\") -> ", 0), 0u) << calls[0];
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

TEST_F(SaleE2eTest, FilesPresentAtStartAreAnsweredFailWithoutPrintingAndNewOnesGoOnePerTick) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  const std::string sale = Example("01-plain-sale.xml");
  ASSERT_TRUE(WriteBytes(DataPath(L"old.xml"), sale));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));

  ASSERT_TRUE(Drop(L"a.xml", sale));
  ASSERT_TRUE(Drop(L"b.xml", sale));
  ASSERT_TRUE(WaitForResult(L"a.done"));
  ASSERT_TRUE(WaitForResult(L"b.done"));
  // A later look, which would have taken the file from before the start first. The marker is
  // refused (a void, no receipt): it takes no receipt number.
  ASSERT_TRUE(LookedAt(nilo, Example("04-refused-no-payment.xml"), L"fail"));

  std::vector<std::string> results = {ReadBytes(DataPath(L"a.done")).value_or(""),
                                      ReadBytes(DataPath(L"b.done")).value_or("")};
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, (std::vector<std::string>{DoneFile(1, 1), DoneFile(1, 2)}));
  // Never sent to the register (the sale record does not name it): answered, not printed.
  EXPECT_EQ(ReadBytes(DataPath(L"old.fail")), std::optional<std::string>(sale));
  const std::string reason = ReadBytes(DataPath(L"old.fail.txt")).value_or("");
  EXPECT_EQ(reason.rfind("Kod=PRESENT_AT_START\r\n", 0), 0u) << reason;
  EXPECT_NE(reason.find("TekrarDenenebilir=1\r\n"), std::string::npos) << reason;
  EXPECT_FALSE(FileExists(DataPath(L"old.xml")));
  EXPECT_FALSE(FileExists(DataPath(L"old.done")));
  EXPECT_EQ(CountLogLines(nilo, L"old.xml program başlamadan önce bırakılmış, ÖKC'ye gönderilmedi; .fail ile "
                                L"cevaplanıyor..."),
            1u);
  // One basket after the other: each is closed before the next opens.
  EXPECT_EQ(Calls(till.Journal(), {"AR_begin_sale_receipt", "AR_destroy_basket"}),
            (std::vector<std::string>{"AR_begin_sale_receipt(\"KR5807491359\") -> 1",
                                      "AR_destroy_basket(\"KR5807491359\", 1) -> 0",
                                      "AR_begin_sale_receipt(\"KR5807491359\") -> 2",
                                      "AR_destroy_basket(\"KR5807491359\", 2) -> 0"}));
  // Its name is free again: a new sale under it is printed like any other.
  ASSERT_TRUE(Drop(L"old.xml", sale));
  ASSERT_TRUE(WaitForResult(L"old.done"));
  EXPECT_EQ(ReadBytes(DataPath(L"old.done")), std::optional<std::string>(DoneFile(1, 3)));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// Windows and Wine match "*.xml" against short names too: x.xmltmp is X~1.XML. A file still
// under its temporary name, and folders named like sales (".y.xml" is hidden under Wine), are
// not sales; they are neither touched nor logged, tick after tick.
TEST_F(SaleE2eTest, TemporaryNamesAndFoldersNamedLikeSalesAreLeftAlone) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const std::string sale = Example("01-plain-sale.xml");
  ASSERT_FALSE(sale.empty());
  // A refused marker: a void and no receipt number. What a look that takes it alone adds to
  // the log and the journal:
  const std::string marker = Example("04-refused-no-payment.xml");
  const std::wstring logBefore = nilo.ControlText(IDC_OPLOG);
  const std::size_t callsBefore = till.Journal().size();
  ASSERT_TRUE(LookedAt(nilo, marker, L"fail"));
  const std::wstring markerLog = nilo.ControlText(IDC_OPLOG).substr(logBefore.size());
  std::vector<std::string> journal = till.Journal();
  const std::vector<std::string> markerCalls(journal.begin() + static_cast<std::ptrdiff_t>(callsBefore),
                                             journal.end());
  ForgetMarker();
  const std::wstring logWithMarker = nilo.ControlText(IDC_OPLOG);
  const std::size_t callsWithMarker = journal.size();

  const std::vector<std::wstring> files = {L"x.xmltmp", L"LongSaleName2026.XML1"};
  const std::vector<std::wstring> folders = {L"y.xml", L".y.xml"};
  for (const std::wstring& name : files) ASSERT_TRUE(WriteBytes(DataPath(name), sale));
  for (const std::wstring& name : folders) ASSERT_TRUE(CreateDirectoryW(DataPath(name).c_str(), nullptr));
  // The look that takes the marker again lists these too, and must do nothing more than before.
  ASSERT_TRUE(LookedAt(nilo, marker, L"fail"));

  for (const std::wstring& name : files) {
    SCOPED_TRACE(Narrow(name));
    EXPECT_EQ(ReadBytes(DataPath(name)), std::optional<std::string>(sale)) << "consumed";
  }
  for (const std::wstring& name : folders) {
    SCOPED_TRACE(Narrow(name));
    const DWORD attributes = GetFileAttributesW(DataPath(name).c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << "moved";
  }
  for (const wchar_t* result : {L"x.done", L"x.fail", L"LongSaleName2026.done", L"LongSaleName2026.fail", L"y.done",
                                L"y.fail", L".y.done", L".y.fail"}) {
    EXPECT_FALSE(FileExists(DataPath(result))) << Narrow(result);
  }
  journal = till.Journal();
  EXPECT_EQ(std::vector<std::string>(journal.begin() + static_cast<std::ptrdiff_t>(callsWithMarker), journal.end()),
            markerCalls)
      << "the register was called for more than the marker";
  EXPECT_EQ(nilo.ControlText(IDC_OPLOG), logWithMarker + markerLog) << "logged more than the marker";

  // Renamed to its sale name, the file prints once: a later look leaves it answered.
  ASSERT_TRUE(MoveFileW(DataPath(L"x.xmltmp").c_str(), DataPath(L"x.xml").c_str()));
  ASSERT_TRUE(WaitForResult(L"x.done"));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return ReadBytes(DataPath(L"x.done")) == DoneFile(1, 1); }));
  ForgetMarker();
  ASSERT_TRUE(LookedAt(nilo, marker, L"fail"));
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 1u);
  EXPECT_EQ(CountLogLines(nilo, L"x.xml açılıyor..."), 1u);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// The DataFolder's change notification hands each sale over as it appears, without waiting for
// the poll. The times go to the test's output for the record; tools/bench-wine.sh measures them.
TEST_F(SaleE2eTest, EachSaleIsHandedOverAsItAppears) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const std::string sale = Example("01-plain-sale.xml");
  ASSERT_FALSE(sale.empty());
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  std::vector<double> handOffMs;
  for (int i = 1; i <= 5; ++i) {
    const std::wstring name = L"s" + std::to_wstring(i);
    LARGE_INTEGER dropped{}, answered{};
    ASSERT_TRUE(WriteBytes(DataPath(name + L".part"), sale));
    QueryPerformanceCounter(&dropped);
    ASSERT_TRUE(MoveFileW(DataPath(name + L".part").c_str(), DataPath(name + L".xml").c_str()));
    const std::wstring done = DataPath(name + L".done");
    const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
    while (GetFileAttributesW(done.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount64() < deadline) Sleep(1);
    QueryPerformanceCounter(&answered);
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return ReadBytes(done) == DoneFile(1, i); })) << Narrow(name);
    handOffMs.push_back(1000.0 * static_cast<double>(answered.QuadPart - dropped.QuadPart) /
                        static_cast<double>(frequency.QuadPart));
  }
  std::string figures;
  for (double ms : handOffMs) figures += std::to_string(static_cast<int>(ms)) + " ";
  RecordProperty("hand_off_ms", figures);
  std::printf("hand-off ms: %s\n", figures.c_str());
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 5u);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// The same hand-off with the folder poll's timer taken out (a test build of the program, the
// same sources started without it): every sale is answered, so the change notification alone
// hands them over. That the timer is out shows where only a tick would move the program: a
// sale waiting for a silent register is asked about on every tick, and here only when the
// folder changes. The limits tell a hand-off from none; no time is measured.
TEST_F(SaleE2eTest, TheChangeNotificationAloneHandsEachSaleOver) {
  const std::wstring noTimer = TestProgramFolder() + L"e2e-fixtures\\no-safety-timer\\Nilo.exe";
  ASSERT_TRUE(CopyFileW(noTimer.c_str(), till.ExePath().c_str(), FALSE)) << Narrow(noTimer);
  // Only the invoice below calls AR_bill_info_receipt: the cable is pulled while it lasts.
  ASSERT_TRUE(till.WriteSimConfig("unplugged = " + Narrow(till.CablePath()) +
                                  "\r\ndelay AR_bill_info_receipt = 800\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const std::string sale = Example("01-plain-sale.xml");
  ASSERT_FALSE(sale.empty());
  for (int i = 1; i <= 3; ++i) {
    const std::wstring name = L"n" + std::to_wstring(i);
    ASSERT_TRUE(WriteBytes(DataPath(name + L".part"), sale));
    ASSERT_TRUE(MoveFileW(DataPath(name + L".part").c_str(), DataPath(name + L".xml").c_str()));
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return ReadBytes(DataPath(name + L".done")) == DoneFile(1, i); }))
        << Narrow(name) << " was not answered";
  }
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 3u);

  // The cable goes out in the middle of an invoice: the program says it is checking with the
  // register, and asks it again only on a look.
  const std::size_t before = till.Journal().size();
  ASSERT_TRUE(Drop(L"fatura.xml", Example("02-invoice.xml")));
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return CountCalls(till.Journal(), "AR_bill_info_receipt") > 0; }));
  ASSERT_TRUE(WriteBytes(till.CablePath(), "out"));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] {
    return CountLogLines(nilo, L"fatura.xml satışının sonucu ÖKC ile kontrol ediliyor...") == 1;
  })) << "not said";
  const auto asked = [&] {
    const std::vector<std::string> journal = till.Journal();
    return CountCalls(std::vector<std::string>(journal.begin() + static_cast<std::ptrdiff_t>(before), journal.end()),
                      "AR_get_zno");
  };
  // The looks its own files started are over once the count rests; a tick would move it
  // every second.
  std::size_t count = asked();
  ULONGLONG since = GetTickCount64();
  const bool rests = PollUntil(kSendTimeoutMs, [&] {
    const std::size_t now = asked();
    if (now != count) {
      count = now;
      since = GetTickCount64();
    }
    return GetTickCount64() - since >= kQuietMs;
  });
  EXPECT_TRUE(rests) << "the register was asked without a change in the folder: the timer runs";
  EXPECT_FALSE(FileExists(DataPath(L"fatura.done")) || FileExists(DataPath(L"fatura.fail")));

  // Back on the cable, the register is asked once something changes in the folder.
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return DeleteFileW(till.CablePath().c_str()) != FALSE; }));
  ASSERT_TRUE(WriteBytes(DataPath(L"tetik.txt"), "x"));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return asked() > count; })) << "the change did not start a look";
  // Not completed: the receipt was open when the cable went.
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return FileExists(DataPath(L"fatura.fail")); }));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// The point-of-sale application writing a sale in two parts, with a pause between them.
TEST_F(SaleE2eTest, AFileStillOpenForWritingWaitsUntilItIsClosed) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const std::string sale = Example("01-plain-sale.xml");
  ASSERT_FALSE(sale.empty());

  HANDLE file = CreateFileW(DataPath(L"s1.xml").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  auto write = [&](std::size_t from, std::size_t size) {
    DWORD written = 0;
    return WriteFile(file, sale.data() + from, static_cast<DWORD>(size), &written, nullptr) && written == size;
  };
  const std::size_t half = sale.size() / 2;
  bool wroteHalf = write(0, half);
  // A look while the file is open: it met s1.xml first, left it, and printed the marker.
  const ::testing::AssertionResult looked = LookedAt(nilo, sale, L"done");
  const bool untouched = FileExists(DataPath(L"s1.xml")) && !FileExists(DataPath(L"s1.fail")) &&
                         !FileExists(DataPath(L"s1.done")) && CountLogLines(nilo, L"s1.xml açılıyor...") == 0;
  const bool wroteRest = write(half, sale.size() - half);
  CloseHandle(file);
  ASSERT_TRUE(wroteHalf && wroteRest);
  ASSERT_TRUE(looked);
  EXPECT_EQ(ReadBytes(DataPath(std::wstring(kMarker) + L".done")), std::optional<std::string>(DoneFile(1, 1)));
  EXPECT_TRUE(untouched) << "the half-written file was handled";
  EXPECT_EQ(CountCalls(till.Journal(), "AR_print_receipt_void"), 0u);

  ASSERT_TRUE(WaitForResult(L"s1.done"));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return ReadBytes(DataPath(L"s1.done")) == DoneFile(1, 2); }));
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 2u);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

}  // namespace
