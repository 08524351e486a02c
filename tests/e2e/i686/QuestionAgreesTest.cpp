// The operator's question in both architectures: receipts done on the register's keypad while
// our receipt is open leave numbers that cannot tell whether it came out, the program asks with
// its dialog, and the operator answers once "Fiş Çıktı" (with the numbers from the paper) and
// once "Fiş Çıkmadı". The question's texts, the answers and reason files, the log, the journal
// and the roll must be the same in the i686 build as in the x86_64 one.
#include <cstdio>

#include "PairedTill.h"
#include "i686/ArchitectureRun.h"
#include "win32/SaleQuestionDialog.h"

namespace {

using namespace arch;
using namespace paired;

struct Question {
  const wchar_t* name;      // dropped as name.xml
  const char* keypad;       // done on the register between the sale's first item and its second
  int button;               // pressed in the dialog
  const wchar_t* zno;       // typed into the dialog before the button, when set
  const wchar_t* receiptno;
  const wchar_t* decision;  // the log's line
  std::string answer;       // the answer file's bytes (the sale file itself for .fail)
};

void AskAndAnswer(const Build& build, Record* record) {
  SCOPED_TRACE(build.name);
  Till till;
  ASSERT_NO_FATAL_FAILURE(LayTill(build, till,
                                  "roll = " + Narrow(till.RollPath()) + "\r\nstate = " + Narrow(till.StatePath()) +
                                      "\r\nkeypad = " + Narrow(till.KeypadPath()) +
                                      "\r\nkeypad_before_item = 2\r\n",
                                  false));
  const std::wstring data = till.DataFolder() + L"\\";
  const std::string sale = Example("01-plain-sale.xml");
  ASSERT_FALSE(sale.empty());
  NiloProcess nilo(till);
  const ULONGLONG started = GetTickCount64();
  ASSERT_NO_FATAL_FAILURE(StartPaired(build, nilo, till));

  const Question questions[] = {
      // A Z report and a receipt by hand: the Z number moved. The paper says Z 1, receipt 7.
      {L"gunsonu", "void\nz\nsale 4\n", IDC_SQ_PRINTED, L"1", L"7", L"Karar operatörün: fiş çıktı (Z no 1, fiş no 7)",
       DoneFile(1, 7)},
      // Two receipts by hand: the receipt number jumped by two.
      {L"atlayan", "void\nsale 4\nsale 4\n", IDC_SQ_NOT_PRINTED, nullptr, nullptr, L"Karar operatörün: fiş çıkmadı",
       sale},
  };
  for (const Question& q : questions) {
    SCOPED_TRACE(Narrow(q.name));
    const std::wstring name = q.name;
    // Typed before the sale is sent: the register does the lines just before its second item,
    // at the same point in both runs however slow the emulated program is.
    ASSERT_TRUE(TypeOnKeypad(till, q.keypad));
    ASSERT_TRUE(DropSale(till, name + L".xml", sale));
    HWND dialog = WaitForQuestion(nilo, kStepMs);
    ASSERT_TRUE(dialog) << "no question; the log ends with: " << Narrow(LastNonEmptyLogLine(nilo));
    // Caption, text, the register's numbers prefilled, the two buttons.
    std::vector<std::string> texts{Narrow(WindowText(dialog))};
    for (const std::wstring& text : ChildTexts(dialog)) {
      for (const std::string& line : SplitLines(Narrow(text))) texts.push_back(line);
    }
    record->Add("question about " + Narrow(name), texts);
    EXPECT_FALSE(FileExists(data + name + L".done") || FileExists(data + name + L".fail")) << "answered unasked";

    if (q.zno) SetDialogField(dialog, IDC_SQ_ZNO, q.zno);
    if (q.receiptno) SetDialogField(dialog, IDC_SQ_RECEIPTNO, q.receiptno);
    PressDialogButton(dialog, q.button);
    const std::wstring answer = WaitForAnswer(till, name);
    ASSERT_FALSE(answer.empty()) << "no answer after the operator's";
    EXPECT_EQ(ReadBytes(data + answer), q.answer) << Narrow(answer);
    EXPECT_TRUE(PollUntil(kStepMs, [&] { return !IsWindow(dialog); })) << "the question stayed";
    EXPECT_EQ(CountLogLines(nilo, q.decision), 1u);
    record->Add(Narrow(answer), SplitLines(ReadBytes(data + answer).value_or("(unreadable)")));
    if (q.button == IDC_SQ_NOT_PRINTED) {
      const std::string reason = ReadBytes(data + answer + L".txt").value_or("");
      EXPECT_EQ(reason.rfind("Kod=OPERATOR_NOT_PRINTED\r\n", 0), 0u) << reason;
      record->Add(Narrow(answer) + ".txt", SplitLines(reason));
    }
  }

  // And the till sells again: Z 2, after the two receipts by hand and the one before them.
  ASSERT_TRUE(DropSale(till, L"sonraki.xml", sale));
  const std::wstring answer = WaitForAnswer(till, L"sonraki");
  ASSERT_EQ(answer, L"sonraki.done") << "the till does not sell";
  EXPECT_EQ(ReadBytes(data + answer), DoneFile(2, 4));
  record->Add(Narrow(answer), SplitLines(ReadBytes(data + answer).value_or("(unreadable)")));

  record->Add("log", LogRecord(nilo, till));
  const std::optional<DWORD> code = nilo.ExitByRequest();
  ASSERT_TRUE(code.has_value()) << "the program did not end on the exit request";
  record->Add("exit code", {std::to_string(*code)});
  std::printf("%s: whole run %llu s\n", build.name.c_str(), (GetTickCount64() - started) / 1000);

  const std::vector<std::string> journal = SplitLines(ReadBytes(till.JournalPath()).value_or(""));
  EXPECT_EQ(CountCalls(journal, "AR_begin_sale_receipt"), 3u);
  // The numbers read on every tick while the question is open: a run of them counts once.
  record->Add("journal", WithoutRepeatedCalls(journal, 4, {"AR_get_zno", "AR_get_receiptno"}));
  record->Add("paper roll", SplitLines(ReadBytes(till.RollPath()).value_or("")));
}

TEST(QuestionArchitecturesAgree, TheOperatorAnswersPrintedWithNumbersThenNotPrintedAndTheTillSellsAgain) {
  const Build x86_64 = X86_64(), i686 = I686();
  ASSERT_NO_FATAL_FAILURE(RequireBuild(x86_64));
  ASSERT_NO_FATAL_FAILURE(RequireBuild(i686));
  Record record64, record32;
  ASSERT_NO_FATAL_FAILURE(AskAndAnswer(x86_64, &record64));
  ASSERT_NO_FATAL_FAILURE(AskAndAnswer(i686, &record32));
  ExpectSameRecords(record64, record32);
}

}  // namespace
