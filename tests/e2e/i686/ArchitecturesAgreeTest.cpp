// The i686 Nilo.exe with the i686 stand-in register, against the x86_64 pair on the same inputs:
// pairing and init.done, a sale of each payment and invoice kind in either layout, refused
// files, the X and Z reports, the section table transfer and the exit request. The register's
// journal records every argument as it arrived (texts, integers, doubles, the item record) and
// every out-value as it was written, so equal journals, paper rolls, answer files and logs mean
// the calls crossed the library boundary alike in both architectures.
//
// The emulated i686 program takes about a minute to start, so each test starts each program
// once and runs all its cases through that start; the two tests differ in the layout and in
// how the program ends (the exit request, or the end that follows a section transfer).
#include <cstdio>

#include "PairedTill.h"
#include "i686/ArchitectureRun.h"
#include "win32/Win32Texts.h"

namespace {

using namespace arch;
using namespace paired;

constexpr char kAdminPassword[] = "739153";
constexpr wchar_t kXStarted[] = L"Günlük X Raporu yazdırılıyor...";
constexpr wchar_t kZStarted[] = L"Günlük Z Raporu yazdırılıyor...";

struct Sale {
  const char* file;     // in the source tree
  const wchar_t* name;  // dropped as name.xml
  bool refused;         // by the reader, whatever the layout (others may fail on the register)
};

// One sale of each payment kind (cash, card, open account, all three) and of each invoice kind
// (paper, e-invoice, e-archive), the discounts, a sale whose amounts have no exact binary form
// with an untaxed amount, and two files the reader refuses.
const Sale kSales[] = {
    {"docs/examples/nakit.xml", L"nakit", false},
    {"docs/examples/kredi-karti.xml", L"kredi-karti", false},
    {"docs/examples/acik-hesap.xml", L"acik-hesap", false},
    {"docs/examples/karma-odeme.xml", L"karma-odeme", false},
    {"docs/examples/kagit-fatura.xml", L"kagit-fatura", false},
    {"docs/examples/e-fatura.xml", L"e-fatura", false},
    {"docs/examples/e-arsiv.xml", L"e-arsiv", false},
    {"examples/03-detailed-discounts.xml", L"indirimler", false},
    {"tests/e2e/i686/kesirli-matrahsiz.xml", L"kesirli-matrahsiz", false},
    {"docs/examples/red-miktar.xml", L"red-miktar", true},
    {"examples/04-refused-no-payment.xml", L"odemesiz", true},
};

enum class Ending { ExitRequest, SectionTransfer };

struct Scenario {
  bool detailed;
  // The Z report's password: the register refuses a wrong one, so the login's integer is checked.
  const wchar_t* zPassword;
  Ending ending;
};

// True once a non-empty log line follows the last `started` line: the operation has logged its end.
bool WaitForOutcomeAfter(const NiloProcess& nilo, const std::wstring& started) {
  return PollUntil(kStepMs, [&] {
    const std::vector<std::wstring> lines = LogLines(nilo);
    auto last = std::find(lines.rbegin(), lines.rend(), started);
    if (last == lines.rend()) return false;
    return std::any_of(lines.rbegin(), last, [](const std::wstring& line) { return !line.empty(); });
  });
}

void Run(const Build& build, const Scenario& scenario, Record* record) {
  SCOPED_TRACE(build.name);
  Till till;
  ASSERT_NO_FATAL_FAILURE(LayTill(build, till,
                                  "roll = " + Narrow(till.RollPath()) + "\r\nadmin_password = " + kAdminPassword + "\r\n",
                                  scenario.detailed));
  const std::wstring data = till.DataFolder() + L"\\";
  NiloProcess nilo(till);
  const ULONGLONG started = GetTickCount64();
  ASSERT_NO_FATAL_FAILURE(StartPaired(build, nilo, till));
  record->Add("init.done", SplitLines(ReadBytes(data + L"init.done").value_or("")));
  // The status file names the architecture that runs, the one thing the builds tell apart.
  const std::string status = ReadBytes(data + L"NiloOKC.status").value_or("");
  EXPECT_NE(status.find(build.machine == IMAGE_FILE_MACHINE_I386 ? "\r\nMimari=x86\r\n" : "\r\nMimari=x64\r\n"),
            std::string::npos)
      << status;

  // One sale at a time, so that the journal's order does not depend on the folder's.
  int printed = 0;
  for (const Sale& sale : kSales) {
    SCOPED_TRACE(sale.file);
    const std::string bytes = ReadBytes(SourceFile(sale.file)).value_or("");
    ASSERT_FALSE(bytes.empty()) << "cannot read " << sale.file;
    const std::wstring name = sale.name;
    ASSERT_TRUE(DropSale(till, name + L".xml", bytes));
    const std::wstring answer = WaitForAnswer(till, name);
    ASSERT_FALSE(answer.empty()) << "no answer";
    if (sale.refused) {
      EXPECT_EQ(answer, name + L".fail");
    }
    printed += answer == name + L".done";
    record->Add(Narrow(answer), SplitLines(ReadBytes(data + answer).value_or("(unreadable)")));
  }
  // Most of them print in either layout; a run that prints none shows nothing of the boundary.
  EXPECT_GE(printed, 7);

  ASSERT_TRUE(ShowPage(nilo, kReportPage, kStepMs)) << "page " << kReportPage << " not shown";
  if (scenario.ending == Ending::ExitRequest) {
    ClickButton(nilo, IDC_XRAPORBTN);
    ASSERT_TRUE(WaitForOutcomeAfter(nilo, kXStarted)) << "the X report did not end";
  }
  ASSERT_TRUE(SetWindowTextW(GetDlgItem(nilo.Window(), IDC_EDIT4), scenario.zPassword));
  ClickButton(nilo, IDC_ZRAPORBTN);
  ASSERT_TRUE(WaitForOutcomeAfter(nilo, kZStarted)) << "the Z report did not end";

  if (scenario.ending == Ending::ExitRequest) {
    record->Add("log", LogRecord(nilo, till));
    const std::optional<DWORD> code = nilo.ExitByRequest();
    ASSERT_TRUE(code.has_value()) << "the program did not end on the exit request";
    record->Add("exit code", {std::to_string(*code)});
  } else {
    ASSERT_TRUE(ShowPage(nilo, kSectionPage, kStepMs)) << "page " << kSectionPage << " not shown";
    // Turkish letters to fold, blanks kept around a name, a blank row skipped, a VAT entry changed.
    const std::pair<int, const wchar_t*> names[] = {{1, L"Şarküteri Ürünleri"}, {3, L"  Temizlik  "}, {8, L"   "}};
    for (const auto& [row, text] : names)
      ASSERT_TRUE(SetWindowTextW(GetDlgItem(nilo.Window(), IDC_K_ADI_1 + row - 1), text));
    ASSERT_NE(SendMessageW(GetDlgItem(nilo.Window(), IDC_K_KDV_1 + 4), CB_SETCURSEL, 6, 0), CB_ERR);
    ClickButton(nilo, IDC_DEPARTILETBTN);
    HWND confirm = nilo.WaitForDialog(L"Uyarı", kStepMs);
    ASSERT_TRUE(confirm) << "no confirmation box";
    PressDialogButton(confirm, IDOK);
    HWND closing = nilo.WaitForDialog(win32_text::kApplicationTitle, kStepMs);
    ASSERT_TRUE(closing) << "no closing message";
    record->Add("closing message", SplitLines(DialogText(closing)));
    record->Add("log", LogRecord(nilo, till));
    PressDialogButton(closing, IDOK);
    const std::optional<DWORD> code = nilo.WaitForExit(kStepMs);
    ASSERT_TRUE(code.has_value()) << "the program did not end after the section transfer";
    record->Add("exit code", {std::to_string(*code)});
  }
  std::printf("%s: whole run %llu s\n", build.name.c_str(), (GetTickCount64() - started) / 1000);

  const std::vector<std::string> journal = SplitLines(ReadBytes(till.JournalPath()).value_or(""));
  EXPECT_GE(CountCalls(journal, "AR_begin_sale_receipt"), 9u) << "the sales did not reach the register";
  record->Add("journal", journal);
  record->Add("paper roll", SplitLines(ReadBytes(till.RollPath()).value_or("")));
}

void Compare(const Scenario& scenario) {
  const Build x86_64 = X86_64(), i686 = I686();
  ASSERT_NO_FATAL_FAILURE(RequireBuild(x86_64));
  ASSERT_NO_FATAL_FAILURE(RequireBuild(i686));
  Record record64, record32;
  ASSERT_NO_FATAL_FAILURE(Run(x86_64, scenario, &record64));
  ASSERT_NO_FATAL_FAILURE(Run(i686, scenario, &record32));
  ExpectSameRecords(record64, record32);
}

TEST(ArchitecturesAgree, BasicLayoutSalesRefusalsXReportRefusedZReportAndTheExitRequest) {
  Compare({false, L"12345", Ending::ExitRequest});
}

TEST(ArchitecturesAgree, DetailedLayoutSalesRefusalsZReportAndTheSectionTransfer) {
  Compare({true, L"739153", Ending::SectionTransfer});
}

}  // namespace
