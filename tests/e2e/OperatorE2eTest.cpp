// The operator's own register operations in the real window: the daily X and Z reports and
// the section table transfer with its confirmation and closing message.
#include "PairedTill.h"
#include "win32/Win32Texts.h"

namespace {

using namespace paired;

class OperatorE2eTest : public PairedTillTest {};

constexpr wchar_t kZPrinted[] = L"Z Raporu başarı ile yazdırıldı...";

TEST_F(OperatorE2eTest, DailyReportsAreLoggedAndThePasswordNeverOutlivesAClick) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  SelectPage(nilo, kReportPage);

  Click(nilo, IDC_XRAPORBTN);
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return CountLogLines(nilo, L"X Raporu başarı ile yazdırıldı...") == 1; }))
      << "no X report in the log";
  EXPECT_EQ(CountLogLines(nilo, L"Günlük X Raporu yazdırılıyor..."), 1u);

  // The second Z report of the day is refused by the register with -81, which counts as printed.
  const wchar_t* password = L"739153";
  HWND edit = GetDlgItem(nilo.Window(), IDC_EDIT4);
  for (std::size_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(SetWindowTextW(edit, password));
    Click(nilo, IDC_ZRAPORBTN);
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return CountLogLines(nilo, kZPrinted) == round; }))
        << "the log ends with: " << Narrow(LastNonEmptyLogLine(nilo));
    // The field is emptied as the click's last step, after the log line.
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return WindowText(edit).empty(); }))
        << "the password is still in the field";
  }
  EXPECT_EQ(CountLogLines(nilo, L"Günlük Z Raporu yazdırılıyor..."), 2u);

  const std::vector<std::string> journal = till.Journal();
  EXPECT_EQ(Calls(journal, {"AR_print_daily_Xreport", "AR_login_admin", "AR_print_daily_Zreport"}),
            (std::vector<std::string>{"AR_print_daily_Xreport(\"KR5807491359\") -> 0",
                                      "AR_login_admin(\"KR5807491359\", ***) -> 0",
                                      "AR_print_daily_Zreport(\"KR5807491359\") -> 0",
                                      "AR_login_admin(\"KR5807491359\", ***) -> 0",
                                      "AR_print_daily_Zreport(\"KR5807491359\") -> -81"}));
  EXPECT_EQ(ReadBytes(till.JournalPath()).value_or("").find("739153"), std::string::npos)
      << "the password reached the journal";
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

TEST_F(OperatorE2eTest, SectionTransferSendsOnlyAfterOkAndThenEndsTheProgram) {
  struct Case {
    const char* name;
    int answer;  // button pressed in the confirmation box
    bool sent;
  };
  const Case cases[] = {{"cancelled", IDCANCEL, false}, {"confirmed", IDOK, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
    const std::size_t before = till.Journal().size();
    SelectPage(nilo, kSectionPage);
    ASSERT_TRUE(SetWindowTextW(GetDlgItem(nilo.Window(), IDC_K_ADI_1 + 1), L"Şarküteri"));
    Click(nilo, IDC_DEPARTILETBTN);

    HWND confirm = nilo.WaitForDialog(L"Uyarı", kStartTimeoutMs);
    ASSERT_TRUE(confirm) << "no confirmation box";
    EXPECT_NE(DialogText(confirm).find("Z raporu alınmış olmalıdır"), std::string::npos) << DialogText(confirm);
    PressDialogButton(confirm, c.answer);

    if (!c.sent) {
      EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindow(confirm); })) << "the box stayed open";
      // The poll runs again: a sale dropped now is printed, by the program still running.
      ASSERT_TRUE(Drop(L"s1.xml", Example("01-plain-sale.xml")));
      EXPECT_TRUE(WaitForResult(L"s1.done")) << "the folder poll did not come back";
      EXPECT_FALSE(nilo.WaitForExit(0).has_value()) << "the program ended";
      std::vector<std::string> journal = till.Journal();
      journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(before));
      EXPECT_EQ(CountCalls(journal, "AR_set_section_table"), 0u);
      EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
      DeleteFileW(DataPath(L"s1.done").c_str());
      continue;
    }

    HWND closing = nilo.WaitForDialog(win32_text::kApplicationTitle, kStartTimeoutMs);
    ASSERT_TRUE(closing) << "no closing message";
    const std::string text = DialogText(closing);
    EXPECT_NE(text.find("Kısım 2 bilgileri başarı ile iletildi..."), std::string::npos) << text;
    EXPECT_NE(text.find("Uygulama kapatılacak."), std::string::npos) << text;
    PressDialogButton(closing, IDOK);
    EXPECT_EQ(nilo.WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0)) << "the program did not end by itself";

    std::vector<std::string> journal = till.Journal();
    journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(before));
    const std::vector<std::string> sent = Calls(journal, {"AR_set_section_table"});
    EXPECT_EQ(sent.size(), 8u) << "every named row is sent";
    EXPECT_NE(std::find(sent.begin(), sent.end(),
                        "AR_set_section_table(\"KR5807491359\", \"Sarkuteri\", 2, 1, 2, 0, 0) -> 0"),
              sent.end())
        << "row 2 not sent folded with its VAT entry";
  }
}

}  // namespace
