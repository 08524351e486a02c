// Start-up, single instance, the exit request and closing, driven through window messages.
#include <gtest/gtest.h>

#include "PairedTill.h"
#include "shell/ShellTexts.h"
#include "support/Files.h"
#include "support/NiloProcess.h"
#include "support/StartNilo.h"
#include "support/Till.h"
#include "support/Timing.h"
#include "NiloVersion.h"
#include "win32/WinText.h"
#include "win32/Win32Host.h"
#include "win32/Win32Texts.h"
#include "win32/WindowClass.h"
#include "win32/WindowMessages.h"
#include "win32/resource.h"

namespace {

const std::wstring& kNormal = NormalCaption();
const std::wstring kRestarting = ToWide(shell_text::kCaptionRestarting);

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(till.Ready()) << Narrow(till.Error()); }

  Till till;
};

TEST_F(StartupTest, WindowCarriesTheNormalCaptionWithNoBreakSpaces) {
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  std::wstring caption = WindowText(nilo.Window());
  EXPECT_EQ(caption, L"Velto\u00A0Yazılım\u00A0-\u00A0Nilo\u00A0ÖKC\u00A0Sync");
  EXPECT_EQ(caption.find(L' '), std::wstring::npos) << "ordinary space in the caption";
  // The caption is set while the window is created, before it is shown.
  EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsWindowVisible(nilo.Window()) != FALSE; }));
}

TEST_F(StartupTest, VersionLabelShowsTheFileVersion) {
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  EXPECT_EQ(Narrow(nilo.ControlText(IDC_VERLBL)), std::string("Ver. ") + NILO_VERSION_TEXT);
}

TEST_F(StartupTest, OnlyTheExactExitRequestEndsTheProgram) {
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));

  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Case ignored[] = {
      {kExitRequestMessage, 0, 0},
      {kExitRequestMessage, 999999, 0},
      {kExitRequestMessage, 0, 999999},
      {kExitRequestMessage, 999999, 999998},
      {kExitRequestMessage + 1, 999999, 999999},
      {kExitRequestMessage - 1, 999999, 999999},
  };
  // The send returns after the handler; an exit would have destroyed the window by then.
  for (const Case& c : ignored) {
    SCOPED_TRACE(testing::Message() << "message " << c.message << ", " << c.wParam << ", " << c.lParam);
    ASSERT_TRUE(nilo.Send(c.message, c.wParam, c.lParam).has_value()) << "the window stopped answering";
    ASSERT_TRUE(IsWindow(nilo.Window())) << "the window went away";
  }
  EXPECT_TRUE(paired::HandledItsQueueAndRuns(nilo, kSendTimeoutMs)) << "the program ended";

  nilo.Send(2023, 999999, 999999);
  std::optional<DWORD> code = nilo.WaitForExit(kExitTimeoutMs);
  ASSERT_TRUE(code.has_value()) << "the exit request did not end the program";
  EXPECT_EQ(*code, 0u);
}

TEST_F(StartupTest, ClosingTheWindowHidesItAndTheProgramGoesOn) {
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  ASSERT_NO_FATAL_FAILURE(paired::WaitForPairingStatus(nilo, kStartTimeoutMs));
  HWND window = nilo.Window();

  for (UINT close : {static_cast<UINT>(WM_CLOSE), static_cast<UINT>(WM_SYSCOMMAND)}) {
    ShowWindow(window, SW_SHOW);
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsWindowVisible(window) != FALSE; }));
    // The pairing's last pumping of messages still counts as busy, when a close is ignored.
    ULONGLONG sent = 0;
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] {
      if (!IsWindowVisible(window)) return true;
      if (GetTickCount64() - sent >= kExitRetryMs) {
        nilo.Send(close, close == WM_SYSCOMMAND ? SC_CLOSE : 0, 0);
        sent = GetTickCount64();
      }
      return false;
    })) << "still visible";
    ASSERT_TRUE(IsWindow(window)) << "closing destroyed the window";
  }
  EXPECT_TRUE(paired::HandledItsQueueAndRuns(nilo, kSendTimeoutMs)) << "closing ended the program";

  nilo.SendExitRequest();
  EXPECT_EQ(nilo.WaitForExit(kExitTimeoutMs), std::optional<DWORD>(0));
}

TEST_F(StartupTest, SecondStartEndsSilentlyAndTheFirstKeepsRunning) {
  NiloProcess first(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(first));

  NiloProcess second(till);
  std::wstring error;
  ASSERT_TRUE(second.Start(&error)) << Narrow(error);
  std::optional<DWORD> code = second.WaitForExit(kStartTimeoutMs);
  ASSERT_TRUE(code.has_value()) << "the second copy did not end";
  EXPECT_EQ(*code, 0u);

  EXPECT_TRUE(first.Running());
  EXPECT_EQ(WindowText(first.Window()), kNormal);
  EXPECT_TRUE(IsWindowVisible(first.Window()));
  EXPECT_EQ(FindWindowW(nullptr, kNormal.c_str()), first.Window()) << "more than one window with the caption";
}

// Two copies started at the same moment can both miss each other's caption; the copy that
// holds the single-instance lock wins. The test holds the lock itself, like a copy that has
// taken it but not yet set its caption.
TEST_F(StartupTest, ACopyThatFindsTheInstanceLockTakenEndsSilently) {
  HANDLE lock = CreateMutexW(nullptr, TRUE, kSingleInstanceMutex);
  ASSERT_NE(lock, nullptr);
  NiloProcess late(till);
  std::wstring error;
  ASSERT_TRUE(late.Start(&error)) << Narrow(error);
  const std::optional<DWORD> code = late.WaitForExit(kStartTimeoutMs);
  ReleaseMutex(lock);
  CloseHandle(lock);
  ASSERT_TRUE(code.has_value()) << "a second copy ran beside the lock holder";
  EXPECT_EQ(*code, 0u);
  EXPECT_EQ(FindWindowW(nullptr, kNormal.c_str()), nullptr);

  NiloProcess next(till);  // once the lock is free, a copy starts normally
  ASSERT_NO_FATAL_FAILURE(StartAndWait(next));
}

// A window of this test with `caption`: under our window class it poses as a copy of the
// program, under another class it is another program's window.
class TestWindow {
 public:
  // A second window of a class registered by the first one uses the class as it is.
  explicit TestWindow(const std::wstring& caption, const wchar_t* className = kMainWindowClass)
      : class_(GetModuleHandleW(nullptr), className, Proc) {
    window_ = CreateWindowExW(0, className, caption.c_str(), WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    received().clear();
  }
  ~TestWindow() { DestroyWindow(window_); }
  HWND Handle() const { return window_; }

  struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  static std::vector<Received>& received() {
    static std::vector<Received> list;
    return list;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kExitRequestMessage) received().push_back({message, wParam, lParam});
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  WindowClass class_;
  HWND window_ = nullptr;
};

TEST_F(StartupTest, StartSendsTheExitRequestToARestartingCopy) {
  TestWindow old(kRestarting);
  ASSERT_TRUE(old.Handle());

  NiloProcess nilo(till);
  // The wait pumps this thread's messages, so the program's synchronous send gets through.
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));

  ASSERT_EQ(TestWindow::received().size(), 1u);
  EXPECT_EQ(TestWindow::received()[0].wParam, 999999u);
  EXPECT_EQ(TestWindow::received()[0].lParam, 999999);
}

// A copy of the program is known by its caption and its window class: another program's
// window under either caption neither keeps it from starting nor gets its exit request.
TEST_F(StartupTest, AnotherProgramsWindowWithOurCaptionIsNotACopyOfTheProgram) {
  TestWindow normal(kNormal, L"NiloE2eOtherProgram");
  TestWindow restarting(kRestarting, L"NiloE2eOtherProgram");
  ASSERT_TRUE(normal.Handle() && restarting.Handle());

  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  EXPECT_TRUE(nilo.Running());
  EXPECT_TRUE(TestWindow::received().empty()) << "the exit request went to another program's window";
}

}  // namespace
