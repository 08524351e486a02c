#include "win32/MainWindow.h"

#include "shell/ShellTexts.h"
#include "win32/AppVersion.h"
#include "win32/WinText.h"
#include "win32/Win32Texts.h"
#include "win32/WindowMessages.h"
#include "win32/resource.h"

namespace {

const std::wstring kCaptionStarting = ToWide(shell_text::kCaptionStarting);
const std::wstring kCaptionNormal = ToWide(shell_text::kCaptionNormal);
const std::wstring kCaptionRestarting = ToWide(shell_text::kCaptionRestarting);

// Client area as designed; the outer height is fixed at start.
constexpr int kClientWidth = 494;
constexpr int kOuterHeight = 540;
constexpr int kHeaderHeight = 72;
constexpr int kLogoPanel = 67;
constexpr int kVersionHeight = 14;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

HFONT MakeFont(int height, int weight) {
  return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

}  // namespace

MainWindow::CreateResult MainWindow::Create() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance_;
  wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_APP));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kMainWindowClass;
  if (!RegisterClassExW(&wc)) return CreateResult::Failed;

  RECT frame{0, 0, kClientWidth, 0};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
  // Created under the start-up caption; OnCreate switches to the normal one.
  HWND hwnd = CreateWindowExW(0, kMainWindowClass, kCaptionStarting.c_str(), kWindowStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, kOuterHeight, nullptr, nullptr, instance_, this);
  if (!hwnd) return anotherCopyRuns_ ? CreateResult::AnotherCopyRuns : CreateResult::Failed;
  return CreateResult::Created;
}

void MainWindow::Show(int showCommand) {
  // Centred on the work area when first shown.
  RECT window{}, work{};
  GetWindowRect(hwnd_, &window);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int width = window.right - window.left, height = window.bottom - window.top;
  SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
}

void MainWindow::ReportProblem(const std::wstring& text) {
  AppendLog(text);
  notices_.push_back(text);
  if (notices_.size() == 1) PostMessageW(hwnd_, kShowNoticeMessage, 0, 0);
}

LRESULT CALLBACK MainWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case kShowNoticeMessage:
      OnShowNotices();
      return 0;
    case kExitRequestMessage: {
      // Default handling first, then the exit request test.
      LRESULT result = DefWindowProcW(hwnd_, message, wParam, lParam);
      OnExitRequest(wParam, lParam);
      return result;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool MainWindow::OnCreate() {
  // Another copy shows the normal caption: end quietly, leaving it untouched.
  if (FindWindowW(nullptr, kCaptionNormal.c_str())) {
    anotherCopyRuns_ = true;
    return false;
  }
  // An older copy that is restarting waits for this exit request; the send returns once it
  // has handled it, so its settings are saved before this copy goes on.
  if (HWND restarting = FindWindowW(nullptr, kCaptionRestarting.c_str()))
    SendMessageW(restarting, kExitRequestMessage, kExitRequestWParam, kExitRequestLParam);

  SetWindowTextW(hwnd_, kCaptionNormal.c_str());
  CreateControls();
  ShowVersion();
  return true;
}

void MainWindow::OnClose() {
  if (exitRequested_) {
    DestroyWindow(hwnd_);
    return;
  }
  ShowWindow(hwnd_, SW_HIDE);
}

void MainWindow::OnExitRequest(WPARAM wParam, LPARAM lParam) {
  if (wParam != kExitRequestWParam || lParam != kExitRequestLParam) return;
  exitRequested_ = true;
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void MainWindow::OnShowNotices() {
  // Take them out first: the box pumps messages, and an exit request may end the window.
  std::vector<std::wstring> notices;
  notices.swap(notices_);
  for (const std::wstring& text : notices) {
    if (!hwnd_) return;
    MessageBoxW(hwnd_, text.c_str(), win32_text::kApplicationTitle, MB_OK | MB_ICONWARNING);
  }
}

void MainWindow::CreateControls() {
  font_ = GdiObject(MakeFont(-11, FW_NORMAL));
  boldFont_ = GdiObject(MakeFont(-8, FW_BOLD));
  RECT client{};
  GetClientRect(hwnd_, &client);

  verLbl_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTER, 2, kLogoPanel - kVersionHeight,
                            kLogoPanel, kVersionHeight, hwnd_, reinterpret_cast<HMENU>(IDC_VERLBL), instance_, nullptr);
  SendMessageW(verLbl_, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.Get()), FALSE);

  const int top = kHeaderHeight + 20;
  opLog_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                               ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                           4, top, client.right - 8, client.bottom - top - 4, hwnd_,
                           reinterpret_cast<HMENU>(IDC_OPLOG), instance_, nullptr);
  SendMessageW(opLog_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  // The log only grows until the operator clears it; lift the edit control's default cap.
  SendMessageW(opLog_, EM_SETLIMITTEXT, 0, 0);
}

void MainWindow::ShowVersion() {
  DWORD error = 0;
  std::optional<std::wstring> version = GetAppVersion(&error);
  SetWindowTextW(verLbl_, (ToWide(shell_text::kVersionPrefix) + version.value_or(L"")).c_str());
  if (!version) ReportProblem(FillText(win32_text::kVersionUnreadable, {std::to_wstring(error)}));
}

void MainWindow::AppendLog(const std::wstring& line) {
  int end = GetWindowTextLengthW(opLog_);
  SendMessageW(opLog_, EM_SETSEL, end, end);
  SendMessageW(opLog_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((line + L"\r\n").c_str()));
  SendMessageW(opLog_, EM_SCROLLCARET, 0, 0);
}
