// The program started with an unusable register library: it says why, in Turkish, and stays up.
#include <gtest/gtest.h>

#include "PairedTill.h"
#include "shell/ShellTexts.h"
#include "support/Files.h"
#include "support/NiloProcess.h"
#include "support/Till.h"
#include "support/Timing.h"
#include "win32/WinText.h"
#include "win32/Win32Texts.h"
#include "win32/resource.h"

namespace {

const std::wstring kNormal = ToWide(shell_text::kCaptionNormal);

class LibraryStartTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(till.Ready()) << Narrow(till.Error()); }

  // Starts the program, waits for its notice and checks that the notice and the log carry `text`.
  void StartAndExpectNotice(NiloProcess& nilo, const std::string& text, HWND* notice) {
    std::wstring error;
    ASSERT_TRUE(nilo.Start(&error)) << Narrow(error);
    ASSERT_TRUE(nilo.WaitForWindow(kNormal, kStartTimeoutMs)) << "no main window";
    *notice = nilo.WaitForDialog(win32_text::kApplicationTitle, kStartTimeoutMs);
    ASSERT_TRUE(*notice) << "no message box";
    bool shown = false;
    for (const std::wstring& line : ChildTexts(*notice)) shown = shown || Narrow(line) == text;
    EXPECT_TRUE(shown) << "message box does not say: " << text;
    EXPECT_NE(Narrow(nilo.ControlText(IDC_OPLOG)).find(text), std::string::npos) << "log does not say: " << text;
  }

  Till till;
};

TEST_F(LibraryStartTest, MissingLibraryIsReportedAndTheProgramStaysUp) {
  ASSERT_TRUE(till.RemoveLibrary());
  const std::string text = "libArExternalEasy.dll bulunamadı: " + Narrow(till.LibraryPath());

  // Once with the notice closed by the operator, once with the exit request arriving while
  // the notice is still open.
  for (bool closeNoticeFirst : {true, false}) {
    SCOPED_TRACE(closeNoticeFirst ? "notice closed first" : "notice left open");
    NiloProcess nilo(till);
    HWND notice = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndExpectNotice(nilo, text, &notice));
    if (closeNoticeFirst) {
      PostMessageW(notice, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return !IsWindow(notice); })) << "notice did not close";
      EXPECT_TRUE(paired::HandledItsQueueAndRuns(nilo, kSendTimeoutMs)) << "the program ended with the notice";
      EXPECT_TRUE(nilo.WaitForDialog(win32_text::kApplicationTitle, 0) == nullptr) << "notice shown again";
    }
    EXPECT_EQ(nilo.ExitByRequest(), std::optional<DWORD>(0));
  }
}

TEST_F(LibraryStartTest, LibraryOfTheOtherArchitectureIsNamedAsSuch) {
  wchar_t path[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(L"NILO_E2E_I686_LIBRARY", path, MAX_PATH);
  // Never skipped: a green suite must have seen the notice.
  ASSERT_TRUE(length != 0 && length < MAX_PATH && FileExists(path))
      << "the i686 stand-in library was not built (NILO_E2E_I686_LIBRARY: " << (length ? Narrow(path) : "unset")
      << "); build the win32 preset to run this test";
  ASSERT_TRUE(till.ReplaceLibrary(path));

  NiloProcess nilo(till);
  HWND notice = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartAndExpectNotice(
      nilo, "libArExternalEasy.dll 32 bit; bu program 64 bit. Programın 32 bit sürümünü kullanın.", &notice));
  PostMessageW(notice, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(nilo.ExitByRequest(), std::optional<DWORD>(0));
}

}  // namespace
