// Where the register's numbers cannot tell whether the receipt came out, the real program asks
// the person at the till through its dialog, and the till sells again afterwards.
#include "PairedTill.h"
#include "win32/SaleQuestionDialog.h"

namespace {

using namespace paired;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

class DecisionE2eTest : public PairedTillTest {
 protected:
  void Configure(const std::string& extra) {
    ASSERT_TRUE(till.WriteSimConfig("roll = " + Narrow(till.RollPath()) + "\r\nstate = " + Narrow(till.StatePath()) +
                                    "\r\nkeypad = " + Narrow(till.KeypadPath()) + "\r\n" + extra));
  }

  // Picked and its numbers written down: the receipt is open on the register.
  bool WaitForNumbers(const std::string& name) const {
    return PollUntil(kStartTimeoutMs, [&] {
      const auto record = ReadBytes(DataPath(L"NiloOKC.inflight"));
      return record && record->find("sale\t" + name) != std::string::npos &&
             record->find("numbers\t") != std::string::npos;
    });
  }

  // Exactly two buttons, "Fiş Çıktı" and "Fiş Çıkmadı", and two edit fields: Z number, receipt number.
  void ExpectTheQuestionsControls(HWND dialog, const std::wstring& saleName) const {
    std::vector<HWND> children;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM list) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    std::vector<std::wstring> buttons;
    std::vector<HWND> edits;
    std::wstring text;
    for (HWND child : children) {
      const std::wstring cls = ClassOf(child);
      if (_wcsicmp(cls.c_str(), L"Button") == 0) buttons.push_back(WindowText(child));
      if (_wcsicmp(cls.c_str(), L"Edit") == 0) edits.push_back(child);
      if (_wcsicmp(cls.c_str(), L"Static") == 0) text += WindowText(child) + L"\n";
    }
    EXPECT_EQ(buttons, (std::vector<std::wstring>{L"Fiş Çıktı", L"Fiş Çıkmadı"}));
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0], GetDlgItem(dialog, IDC_SQ_ZNO));
    EXPECT_EQ(edits[1], GetDlgItem(dialog, IDC_SQ_RECEIPTNO));
    EXPECT_NE(text.find(saleName + L" satışının fişi ÖKC'den çıktı mı?"), std::wstring::npos) << Narrow(text);
  }
};

// A Z report and a receipt rung by hand on the keypad while our receipt is open: the numbers
// cannot tell, the operator is asked, types the numbers from the paper and says it came out.
TEST_F(DecisionE2eTest, AZAndAHandRungReceiptOnTheKeypadAskTheOperatorWhoseNumbersAnswerTheSale) {
  ASSERT_NO_FATAL_FAILURE(Configure("delay AR_add_item_to_basket = 400\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  ASSERT_TRUE(Drop(L"s1.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(WaitForNumbers("s1.xml"));
  ASSERT_TRUE(TypeOnKeypad(till, "void\nz\nsale 4\n"));

  HWND dialog = WaitForQuestion(nilo, kStartTimeoutMs);
  ASSERT_TRUE(dialog) << "no question; log ends with " << Narrow(LastNonEmptyLogLine(nilo));
  ASSERT_NO_FATAL_FAILURE(ExpectTheQuestionsControls(dialog, L"s1.xml"));
  EXPECT_FALSE(IsIconic(nilo.Window())) << "the main window stayed in the tray";
  // Prefilled with the register's numbers now: Z 2, receipt 1 (the one rung by hand).
  EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_SQ_ZNO)), L"2");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_SQ_RECEIPTNO)), L"1");
  EXPECT_FALSE(FileExists(DataPath(L"s1.done")) || FileExists(DataPath(L"s1.fail"))) << "guessed";

  SetDialogField(dialog, IDC_SQ_ZNO, L"1");
  SetDialogField(dialog, IDC_SQ_RECEIPTNO, L"7");
  PressDialogButton(dialog, IDC_SQ_PRINTED);
  ASSERT_TRUE(WaitForResult(L"s1.done"));
  EXPECT_EQ(ReadBytes(DataPath(L"s1.done")), DoneFile(1, 7));
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindow(dialog); })) << "the question stayed";
  EXPECT_EQ(CountLogLines(nilo, L"Karar operatörün: fiş çıktı (Z no 1, fiş no 7)"), 1u);

  // The till sells again.
  ASSERT_TRUE(Drop(L"s2.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(WaitForResult(L"s2.done"));
  EXPECT_EQ(ReadBytes(DataPath(L"s2.done")), DoneFile(2, 2));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// The program ended with a receipt open, and the register does not know the baskets of an
// earlier run: after 30 s of refusals the operator is asked and says it did not come out.
TEST_F(DecisionE2eTest, ARegisterThatRefusesTheHandleOfAnEarlierRunAsksTheOperatorAndTheTillSellsAgain) {
  ASSERT_NO_FATAL_FAILURE(Configure("foreign_handles = -66\r\ndelay AR_add_item_to_basket = 1500\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  {
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
    ASSERT_TRUE(Drop(L"s1.xml", Example("01-plain-sale.xml")));
    ASSERT_TRUE(WaitForNumbers("s1.xml"));
    ASSERT_TRUE(nilo.Kill());
  }
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(Start(nilo));
  HWND dialog = WaitForQuestion(nilo, 90000);
  ASSERT_TRUE(dialog) << "no question; log ends with " << Narrow(LastNonEmptyLogLine(nilo));
  ASSERT_NO_FATAL_FAILURE(ExpectTheQuestionsControls(dialog, L"s1.xml"));
  EXPECT_TRUE(FileExists(DataPath(L"s1.xml")));
  EXPECT_EQ(CountCalls(till.Journal(), "AR_print_receipt_void"), 0u) << "voided before anyone decided";
  EXPECT_GE(CountLogLines(nilo, L"s1.xml satışının sonucu ÖKC numaralarından anlaşılamadı: ÖKC 30 saniyedir fiş "
                                L"numaralarını vermiyor"),
            1u);
  // The status file tells the point-of-sale application who it waits for.
  EXPECT_TRUE(PollUntil(15000, [&] {
    return ReadBytes(DataPath(L"NiloOKC.status")).value_or("").find("Durum=OPERATOR_BEKLENIYOR\r\n") !=
           std::string::npos;
  })) << ReadBytes(DataPath(L"NiloOKC.status")).value_or("no status file");

  PressDialogButton(dialog, IDC_SQ_NOT_PRINTED);
  ASSERT_TRUE(WaitForResult(L"s1.fail"));
  EXPECT_EQ(ReadBytes(DataPath(L"s1.fail")), Example("01-plain-sale.xml"));
  const std::string reason = ReadBytes(DataPath(L"s1.fail.txt")).value_or("");
  EXPECT_EQ(reason.rfind("Kod=OPERATOR_NOT_PRINTED\r\n", 0), 0u) << reason;
  EXPECT_NE(reason.find("TekrarDenenebilir=1\r\n"), std::string::npos) << reason;
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindow(dialog); }));
  EXPECT_EQ(CountLogLines(nilo, L"Karar operatörün: fiş çıkmadı"), 1u);

  ASSERT_TRUE(Drop(L"s2.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(PollUntil(20000, [&] { return FileExists(DataPath(L"s2.done")); })) << "the till does not sell";
  EXPECT_EQ(ReadBytes(DataPath(L"s2.done")), DoneFile(1, 1));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

}  // namespace
