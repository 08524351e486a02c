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

// The register library's own DLLs come from its folder or the system, never from the working
// folder or PATH, where anyone could have planted one. The stand-in here imports ArComPort.dll;
// every copy of it that gets loaded leaves "ArComPort.dll.loaded" beside itself.
TEST_F(LibraryStartTest, TheLibrarysOwnDllsNeverComeFromTheWorkingFolderOrPath) {
  const std::wstring fixtures = TestProgramFolder() + L"e2e-fixtures\\";
  const std::wstring helper = fixtures + L"helper\\ArComPort.dll";
  ASSERT_TRUE(till.ReplaceLibrary(fixtures + L"with-helper\\libArExternalEasy.dll"));
  // Below the host folder, so that the point-of-sale program is still found from it.
  const std::wstring working = till.HostFolder() + L"Calisma\\";
  const std::wstring onPath = till.Root() + L"Yol\\";
  for (const std::wstring& folder : {working, onPath}) {
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(helper.c_str(), (folder + L"ArComPort.dll").c_str(), FALSE));
  }
  std::wstring path(32767, L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
  const auto start = [&](NiloProcess& nilo) {
    nilo.UseWorkingFolder(working);
    nilo.SetEnvironment(L"PATH", onPath + L";" + path);
  };
  const auto plantedLoaded = [&](const std::wstring& folder) { return FileExists(folder + L"ArComPort.dll.loaded"); };

  {
    SCOPED_TRACE("no helper beside the library");
    NiloProcess nilo(till);
    start(nilo);
    HWND notice = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndExpectNotice(
        nilo, "libArExternalEasy.dll yüklenemedi: gerek duyduğu başka bir DLL bulunamadı (Windows hata kodu 126).",
        &notice));
    EXPECT_FALSE(plantedLoaded(working)) << "the helper was taken from the working folder";
    EXPECT_FALSE(plantedLoaded(onPath)) << "the helper was taken from PATH";
    PostMessageW(notice, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(nilo.ExitByRequest(), std::optional<DWORD>(0));
  }
  {
    SCOPED_TRACE("the helper beside the library");
    ASSERT_TRUE(CopyFileW(helper.c_str(), (till.ExeFolder() + L"ArComPort.dll").c_str(), FALSE));
    ASSERT_TRUE(paired::WriteSettingsFile(till, false, L""));
    NiloProcess nilo(till);
    start(nilo);
    ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
    ASSERT_NO_FATAL_FAILURE(paired::WaitForPairingStatus(nilo, kStartTimeoutMs));
    EXPECT_TRUE(FileExists(till.DataFolder() + L"\\init.done")) << Narrow(paired::LastNonEmptyLogLine(nilo));
    EXPECT_TRUE(plantedLoaded(till.ExeFolder())) << "the library's own helper was not the one loaded";
    EXPECT_FALSE(plantedLoaded(working)) << "the helper was taken from the working folder";
    EXPECT_FALSE(plantedLoaded(onPath)) << "the helper was taken from PATH";
    EXPECT_EQ(nilo.ExitByRequest(), std::optional<DWORD>(0));
  }
}

}  // namespace
