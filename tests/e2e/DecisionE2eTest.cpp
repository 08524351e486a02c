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

  // The register's memory holds an open receipt.
  bool ReceiptOpen() const {
    for (const std::string& line : ReadLines(till.StatePath()))
      if (line.rfind("open ", 0) == 0) return true;
    return false;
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

  // The operator clicks the host's logo (a void) in the middle of our sale. A register that
  // gives the voided receipt a number moves by one as if ours had completed: the operator is
  // asked. One that does not leaves the number: the sale failed. Never a .done for it.
  void LogoVoidInTheMiddleOfASale(bool voidTakesNumber) {
    ASSERT_NO_FATAL_FAILURE(Configure(std::string("delay AR_add_item_to_basket = 1500\r\n") +
                                      (voidTakesNumber ? "void_takes_number = 1\r\n" : "")));
    ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartWithASaleOnTheRegister(nilo));
    HWND logo = GetDlgItem(nilo.Window(), IDC_LOGOIMAGE);
    PostMessageW(logo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(logo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] { return CountCalls(till.Journal(), "AR_print_receipt_void") > 0; }))
        << "the click sent no void";

    if (voidTakesNumber) {
      HWND dialog = WaitForQuestion(nilo, kStartTimeoutMs);
      ASSERT_TRUE(dialog) << "no question; log ends with " << Narrow(LastNonEmptyLogLine(nilo));
      std::wstring text;
      for (const std::wstring& child : ChildTexts(dialog)) text += child + L"\n";
      EXPECT_NE(text.find(L"satış sürerken fiş iptali gönderildi"), std::wstring::npos) << Narrow(text);
      EXPECT_FALSE(FileExists(DataPath(L"s1.done"))) << "printed by a void's number";
      PressDialogButton(dialog, IDC_SQ_NOT_PRINTED);
  }
  ASSERT_TRUE(WaitForResult(L"s1.fail"));
  EXPECT_FALSE(FileExists(DataPath(L"s1.done")));
  EXPECT_EQ(ReadBytes(DataPath(L"s1.fail")), Example("01-plain-sale.xml"));

  // The till sells again, after the voided receipt's number where it took one.
  ASSERT_TRUE(Drop(L"s2.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(WaitForResult(L"s2.done")) << "the till does not sell";
  EXPECT_EQ(ReadBytes(DataPath(L"s2.done")), DoneFile(1, voidTakesNumber ? 2 : 1));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  }
};

// A Z report and a receipt rung by hand on the keypad while our receipt is open: the numbers
// cannot tell, the operator is asked, types the numbers from the paper and says it came out.
TEST_F(DecisionE2eTest, AZAndAHandRungReceiptOnTheKeypadAskTheOperatorWhoseNumbersAnswerTheSale) {
  ASSERT_NO_FATAL_FAILURE(Configure("delay AR_add_item_to_basket = 400\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartWithASaleOnTheRegister(nilo));
  ASSERT_TRUE(TypeOnKeypad(till, "void\nz\nsale 4\n"));

  HWND dialog = WaitForQuestion(nilo, kStartTimeoutMs);
  ASSERT_TRUE(dialog) << "no question; log ends with " << Narrow(LastNonEmptyLogLine(nilo));
  ASSERT_NO_FATAL_FAILURE(ExpectTheQuestionsControls(dialog, L"s1.xml"));
  EXPECT_FALSE(IsIconic(nilo.Window())) << "the main window stayed in the tray";
  // Our receipt opened after receipt 0 of Z 1: had it completed it would be Z 1, receipt 1,
  // not the register's numbers now (Z 2, receipt 1, the one rung by hand).
  EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_SQ_ZNO)), L"1");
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

TEST_F(DecisionE2eTest, ALogoVoidInTheMiddleOfASaleOnARegisterThatNumbersVoidsAsksTheOperator) {
  LogoVoidInTheMiddleOfASale(true);
}

TEST_F(DecisionE2eTest, ALogoVoidInTheMiddleOfASaleOnARegisterThatDoesNotNumberVoidsFailsTheSale) {
  LogoVoidInTheMiddleOfASale(false);
}

// The question's dialog cannot be made (a test build whose first three fail): the log and the
// status file say so once, no sale is taken meanwhile, and a later tick shows it.
TEST_F(DecisionE2eTest, AQuestionWhoseDialogCannotBeMadeIsSaidAndAskedAgain) {
  const std::wstring unmade = TestProgramFolder() + L"e2e-fixtures\\unmade-question\\Nilo.exe";
  ASSERT_TRUE(CopyFileW(unmade.c_str(), till.ExePath().c_str(), FALSE)) << Narrow(unmade);
  ASSERT_NO_FATAL_FAILURE(Configure("delay AR_add_item_to_basket = 400\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartWithASaleOnTheRegister(nilo));
  ASSERT_TRUE(TypeOnKeypad(till, "void\nz\n"));

  const std::wstring notShown = L"Fiş çıktı mı sorusu ekranda açılamadı; her saniye yeniden denenecek. Satış alınmıyor.";
  EXPECT_TRUE(PollUntil(kStartTimeoutMs, [&] { return CountLogLines(nilo, notShown) == 1; })) << "not said";
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] {
    return ReadBytes(DataPath(L"NiloOKC.status")).value_or("").find(Cp1254(notShown)) != std::string::npos;
  })) << ReadBytes(DataPath(L"NiloOKC.status")).value_or("no status file");
  ASSERT_TRUE(Drop(L"s2.xml", Example("01-plain-sale.xml")));
  HWND dialog = WaitForQuestion(nilo, kStartTimeoutMs);
  ASSERT_TRUE(dialog) << "never asked again; log ends with " << Narrow(LastNonEmptyLogLine(nilo));
  EXPECT_EQ(CountLogLines(nilo, notShown), 1u) << "said on every try";
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 1u) << "a sale was taken while nobody was asked";

  PressDialogButton(dialog, IDC_SQ_NOT_PRINTED);
  ASSERT_TRUE(WaitForResult(L"s1.fail"));
  ASSERT_TRUE(WaitForResult(L"s2.done")) << "the till does not sell";
  EXPECT_EQ(ReadBytes(DataPath(L"s2.done")), DoneFile(2, 1));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

// The program ended with a receipt open, and the register does not know the baskets of an
// earlier run: after 30 s of refusals the operator is asked and says it did not come out.
TEST_F(DecisionE2eTest, ARegisterThatRefusesTheHandleOfAnEarlierRunAsksTheOperatorAndTheTillSellsAgain) {
  ASSERT_NO_FATAL_FAILURE(Configure("foreign_handles = -66\r\ndelay AR_add_item_to_basket = 1500\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  {
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartWithASaleOnTheRegister(nilo));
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

  EXPECT_TRUE(ReceiptOpen()) << "the register holds no open receipt to void";
  PressDialogButton(dialog, IDC_SQ_NOT_PRINTED);
  ASSERT_TRUE(WaitForResult(L"s1.fail"));
  EXPECT_EQ(ReadBytes(DataPath(L"s1.fail")), Example("01-plain-sale.xml"));
  EXPECT_FALSE(ReceiptOpen()) << "the receipt the operator said did not come out is still open";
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

struct AtStartCase {
  const char* name;
  const wchar_t* sale;       // the sale the crash leaves open
  const wchar_t* next;       // the sale after the answer
  int offerZ, offerReceipt;  // our receipt's numbers, had it completed
  int nowZ;                  // the register's Z after the keypad's Z (receipt 0)
  bool printed;              // the operator's answer
  bool minimiseMeanwhile;    // the window is minimised from outside while the question is open
};

// The program ends in the middle of a sale; while it is down, the receipt is voided and a Z
// taken on the register's keypad. The start-up settlement asks the operator during the
// pairing: the window stays up with the question in front, the fields offer our receipt's
// numbers, not the register's, and either answer is taken. The rows run one after the other
// on the same register.
TEST_F(DecisionE2eTest, AVoidAndAZWhileTheProgramWasDownAskAtStartInSightWithOurReceiptsNumbers) {
  const AtStartCase cases[] = {
      {"it came out, after another Z was refused and the window was minimised", L"s1", L"s2", 1, 1, 2, true, true},
      {"it did not come out", L"s3", L"s4", 2, 2, 3, false, false},
  };
  ASSERT_NO_FATAL_FAILURE(Configure("delay AR_add_item_to_basket = 1500\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  for (const AtStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring sale = std::wstring(c.sale) + L".xml";
    {
      NiloProcess nilo(till);
      ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
      ASSERT_TRUE(Drop(sale, Example("01-plain-sale.xml")));
      ASSERT_TRUE(WaitForNumbers(Narrow(sale)));
      ASSERT_TRUE(nilo.Kill());
    }
    ASSERT_TRUE(TypeOnKeypad(till, "void\nz\n"));

    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(Start(nilo));
    HWND dialog = WaitForQuestion(nilo, 90000);
    ASSERT_TRUE(dialog) << "no question; log ends with " << Narrow(LastNonEmptyLogLine(nilo));
    ASSERT_NO_FATAL_FAILURE(WaitForPairingEnd(nilo));
    // The first activation has ended; it used to minimise the window, which on Windows hides
    // the owned question (Wine leaves it on screen, so the owner is looked at too).
    EXPECT_FALSE(PollUntil(3000, [&] { return IsIconic(nilo.Window()) != FALSE; })) << "minimised";
    EXPECT_TRUE(IsWindowVisible(nilo.Window()));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_NE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "not above other programs";
    const std::wstring offerZ = std::to_wstring(c.offerZ), offerReceipt = std::to_wstring(c.offerReceipt);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_SQ_ZNO)), offerZ);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_SQ_RECEIPTNO)), offerReceipt);
    const std::wstring text = WindowText(GetDlgItem(dialog, IDC_SQ_TEXT));
    EXPECT_NE(text.find(L"(şimdi Z no " + std::to_wstring(c.nowZ) + L", fiş no 0)"), std::wstring::npos)
        << Narrow(text);
    const std::wstring done = std::wstring(c.sale) + L".done", fail = std::wstring(c.sale) + L".fail";
    EXPECT_FALSE(FileExists(DataPath(done)) || FileExists(DataPath(fail))) << "guessed";

    if (c.minimiseMeanwhile) {
      // The register's Z now cannot be ours: refused in the dialog, nothing answered.
      SetDialogField(dialog, IDC_SQ_ZNO, std::to_wstring(c.nowZ).c_str());
      PressDialogButton(dialog, IDC_SQ_PRINTED);
      EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] {
        return WindowText(GetDlgItem(dialog, IDC_SQ_REFUSAL)).rfind(L"Z no " + offerZ + L" olmalıdır", 0) == 0;
      })) << Narrow(WindowText(GetDlgItem(dialog, IDC_SQ_REFUSAL)));
      EXPECT_FALSE(FileExists(DataPath(done)));
      SetDialogField(dialog, IDC_SQ_ZNO, offerZ.c_str());

      ShowWindowAsync(nilo.Window(), SW_MINIMIZE);
      ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsIconic(nilo.Window()) != FALSE; })) << "not minimised";
      // Back within a minute, with the question still open in front of it.
      EXPECT_TRUE(PollUntil(60000, [&] { return !IsIconic(nilo.Window()) && IsWindowVisible(nilo.Window()); }))
          << "the window stayed minimised with the question open";
      EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog));
      EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_SQ_ZNO)), offerZ) << "what was typed was lost";
    }

    PressDialogButton(dialog, c.printed ? IDC_SQ_PRINTED : IDC_SQ_NOT_PRINTED);
    ASSERT_TRUE(WaitForResult(c.printed ? done : fail));
    if (c.printed) {
      EXPECT_EQ(ReadBytes(DataPath(done)), DoneFile(c.offerZ, c.offerReceipt));
    } else {
      EXPECT_EQ(ReadBytes(DataPath(fail)), Example("01-plain-sale.xml"));
    }
    EXPECT_FALSE(FileExists(DataPath(c.printed ? fail : done)));
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindow(dialog); })) << "the question stayed";
    EXPECT_FALSE(ReceiptOpen());

    // The till sells again, on the new day.
    const std::wstring next = std::wstring(c.next);
    ASSERT_TRUE(Drop(next + L".xml", Example("01-plain-sale.xml")));
    ASSERT_TRUE(WaitForResult(next + L".done"));
    EXPECT_EQ(ReadBytes(DataPath(next + L".done")), DoneFile(c.nowZ, 1));
    EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  }
}


// The point-of-sale application sends the same sale again by writing its file anew while the
// operator's question about it is open: the same bytes are the same sale, answered once with
// the operator's word, never printed a second time, and the till sells again.
TEST_F(DecisionE2eTest, TheSameBytesWrittenAgainWhileTheQuestionIsOpenAreOneReceiptAndOneAnswer) {
  ASSERT_NO_FATAL_FAILURE(Configure("delay AR_add_item_to_basket = 400\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const std::string sale = Example("01-plain-sale.xml");
  ASSERT_TRUE(Drop(L"s1.xml", sale));
  ASSERT_TRUE(WaitForNumbers("s1.xml"));
  ASSERT_TRUE(TypeOnKeypad(till, "void\nz\nsale 4\n"));
  HWND dialog = WaitForQuestion(nilo, kStartTimeoutMs);
  ASSERT_TRUE(dialog) << "no question; log ends with " << Narrow(LastNonEmptyLogLine(nilo));

  ASSERT_TRUE(WriteBytes(DataPath(L"s1.xml"), sale));
  ASSERT_TRUE(WriteTimeAnHourLater(DataPath(L"s1.xml")));
  PressDialogButton(dialog, IDC_SQ_NOT_PRINTED);
  ASSERT_TRUE(WaitForResult(L"s1.fail")) << "log ends with " << Narrow(LastNonEmptyLogLine(nilo));
  EXPECT_EQ(ReadBytes(DataPath(L"s1.fail")), sale);
  // The answer comes first; the sale file goes right after it.
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !FileExists(DataPath(L"s1.xml")); })) << "s1.xml left";
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !FileExists(DataPath(L"NiloOKC.inflight")); }));
  const std::string reason = ReadBytes(DataPath(L"s1.fail.txt")).value_or("");
  EXPECT_EQ(reason.rfind("Kod=OPERATOR_NOT_PRINTED\r\n", 0), 0u) << reason;

  ASSERT_TRUE(Drop(L"s2.xml", sale));
  ASSERT_TRUE(WaitForResult(L"s2.done"));
  EXPECT_EQ(ReadBytes(DataPath(L"s2.done")), DoneFile(2, 2));
  EXPECT_FALSE(FileExists(DataPath(L"s1.done"))) << "s1.xml was printed again";
  EXPECT_EQ(CountCalls(till.Journal(), "AR_begin_sale_receipt"), 2u) << "a sale printed twice";
  EXPECT_EQ(CountLogLines(nilo, L"s1.xml açılıyor..."), 1u);
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

}  // namespace
