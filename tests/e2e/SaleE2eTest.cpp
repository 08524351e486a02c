// The road of a sale through the real program: a sale file dropped into the DataFolder, the
// register's calls in the journal, the result file beside it.
#include <cstdio>

#include "PairedTill.h"

namespace {

using namespace paired;

class SaleE2eTest : public PairedTillTest {};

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
    EXPECT_FALSE(FileExists(DataPath(L"s1.xml")));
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
  // Two more ticks, in which the file from before the start would have been picked.
  PollUntil(2500, [] { return false; });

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
  const std::wstring logBefore = nilo.ControlText(IDC_OPLOG);
  const std::size_t callsBefore = till.Journal().size();

  const std::vector<std::wstring> files = {L"x.xmltmp", L"LongSaleName2026.XML1"};
  const std::vector<std::wstring> folders = {L"y.xml", L".y.xml"};
  for (const std::wstring& name : files) ASSERT_TRUE(WriteBytes(DataPath(name), sale));
  for (const std::wstring& name : folders) ASSERT_TRUE(CreateDirectoryW(DataPath(name).c_str(), nullptr));
  // Several ticks and at least one listing the watch did not ask for.
  PollUntil(4000, [] { return false; });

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
  EXPECT_EQ(till.Journal().size(), callsBefore) << "the register was called";
  EXPECT_EQ(nilo.ControlText(IDC_OPLOG), logBefore) << "logged";

  // Renamed to its sale name, the file prints once.
  ASSERT_TRUE(MoveFileW(DataPath(L"x.xmltmp").c_str(), DataPath(L"x.xml").c_str()));
  ASSERT_TRUE(WaitForResult(L"x.done"));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return ReadBytes(DataPath(L"x.done")) == DoneFile(1, 1); }));
  PollUntil(2500, [] { return false; });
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
// hands them over. No time is asserted.
TEST_F(SaleE2eTest, TheChangeNotificationAloneHandsEachSaleOver) {
  const std::wstring noTimer = TestProgramFolder() + L"e2e-fixtures\\no-safety-timer\\Nilo.exe";
  ASSERT_TRUE(CopyFileW(noTimer.c_str(), till.ExePath().c_str(), FALSE)) << Narrow(noTimer);
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const std::string sale = Example("01-plain-sale.xml");
  ASSERT_FALSE(sale.empty());
  for (int i = 1; i <= 3; ++i) {
    const std::wstring name = L"n" + std::to_wstring(i);
    ASSERT_TRUE(WriteBytes(DataPath(name + L".part"), sale));
    ASSERT_TRUE(MoveFileW(DataPath(name + L".part").c_str(), DataPath(name + L".xml").c_str()));
    EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] { return ReadBytes(DataPath(name + L".done")) == DoneFile(1, i); }))
        << Narrow(name) << " was not answered";
  }
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 3u);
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
  PollUntil(3000, [] { return false; });  // three ticks
  const bool untouched = FileExists(DataPath(L"s1.xml")) && !FileExists(DataPath(L"s1.fail")) &&
                         !FileExists(DataPath(L"s1.done"));
  const bool wroteRest = write(half, sale.size() - half);
  CloseHandle(file);
  ASSERT_TRUE(wroteHalf && wroteRest);
  EXPECT_TRUE(untouched) << "the half-written file was handled";
  EXPECT_EQ(CountCalls(till.Journal(), "AR_print_receipt_void"), 0u);

  ASSERT_TRUE(WaitForResult(L"s1.done"));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return ReadBytes(DataPath(L"s1.done")) == DoneFile(1, 1); }));
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 1u);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

}  // namespace
