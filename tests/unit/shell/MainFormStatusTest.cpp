// The window's handlers keep the status file and the kept log: start, a failed pairing, a
// report's run, the exit; a second copy that must not run writes neither.
#include <gtest/gtest.h>

#include "app/outside/StatusFile.h"
#include "fakes/ShellHarness.h"
#include "shell/ShellTexts.h"

namespace {

// The day the kept log's name and lines are checked against.
struct StatusShell : Shell {
  StatusShell() { clock.SetLocal({2026, 3, 7, 9, 0, 0, 0}); }
};

TEST(MainFormStatus, StartFailedPairingAndExitAreInTheStatusFileAndEveryLogLineIsKept) {
  StatusShell s;
  s.form.FormCreate();
  EXPECT_EQ(s.Status("Durum"), u"BASLIYOR");
  EXPECT_EQ(s.Status("SurecNo"), u"4242");
  s.form.FormActivate();
  EXPECT_EQ(s.Status("Durum"), u"ESLESMEDI");
  EXPECT_EQ(s.Status("SonHata").substr(0, 3), u"[-]");

  s.form.XRaporBtnClick();  // not paired: refused, and the state stays
  EXPECT_EQ(s.Status("Durum"), u"ESLESMEDI");

  s.form.WndProc(2023, 999999, 999999);
  EXPECT_EQ(s.form.FormClose(), MainForm::CloseAction::Free);
  EXPECT_EQ(s.Status("Durum"), u"KAPANDI");

  const auto kept = s.files.Get(Shell::kData + u"\\Loglar\\NiloOKC-20260307.log");
  ASSERT_TRUE(kept);
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = kept->find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, s.view.log.size() + 1) << "the start line is kept only";
  EXPECT_NE(kept->find("2026-03-07 09:00:00.000 Cihazla e\xC5\x9Fle\xC5\x9Fme ba\xC5\x9Flat\xC4\xB1ld\xC4\xB1..."),
            std::string::npos);
}

TEST(MainFormStatus, ACopyThatMustNotRunLeavesTheRunningCopysFilesAlone) {
  Shell s;
  s.host.windows.insert(shell_text::kCaptionNormal);
  s.form.FormCreate();
  EXPECT_EQ(s.host.exits, std::vector<int>{0});
  EXPECT_EQ(s.Status("Durum"), u"<no file>");
  EXPECT_FALSE(s.files.FolderExists(Shell::kData + u"\\Loglar"));
}

}  // namespace
