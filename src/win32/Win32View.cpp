#include "win32/Win32View.h"

#include <commctrl.h>

#include "win32/ControlIds.h"
#include "win32/MessagePump.h"
#include "win32/SaleQuestionDialog.h"
#include "win32/TrayIcon.h"
#include "win32/Win32Error.h"
#include "win32/Win32Texts.h"
#include "win32/WinText.h"
#include "win32/WindowTexts.h"

namespace {

std::wstring WindowText(HWND w) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

std::wstring ShownText(const std::u16string& text) {
  std::wstring shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    shown += static_cast<wchar_t>(text[i]);
    if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) shown += L'\n';
  }
  return shown;
}

void Win32View::SetCaption(const std::u16string& caption) {
  Win32Check(SetWindowTextW(window_, ToWide(caption).c_str()), L"SetWindowTextW");
}

std::u16string Win32View::Text(Control c) const {
  std::wstring text = WindowText(Get(c));
  auto it = shownAs_.find(c);
  if (it != shownAs_.end() && it->second.second == text) return it->second.first;
  return FromWide(text);
}

void Win32View::SetText(Control c, const std::u16string& text) {
  std::wstring shown = ShownText(text);
  if (shown.size() != text.size()) shownAs_[c] = {text, shown};
  else shownAs_.erase(c);
  Win32Check(SetWindowTextW(Get(c), shown.c_str()), L"SetWindowTextW");
}

void Win32View::SetEnabled(Control c, bool enabled) { EnableWindow(Get(c), enabled); }

bool Win32View::Checked(Control c) const { return SendMessageW(Get(c), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Win32View::SetChecked(Control c, bool checked) {
  SendMessageW(Get(c), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int Win32View::SelectedIndex(Control c) const {
  LRESULT index = SendMessageW(Get(c), CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

// An index outside the list leaves it without a selection; no change notification is sent.
void Win32View::SetSelectedIndex(Control c, int index) { SendMessageW(Get(c), CB_SETCURSEL, index, 0); }

void Win32View::AddItem(Control c, const std::u16string& item) {
  SendMessageW(Get(c), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
}

void Win32View::AppendLog(const std::u16string& line) {
  if (!controls_) return;
  HWND log = controls_->opLog;
  std::wstring text = (logLines_.empty() ? L"" : L"\r\n") + ToWide(line);
  logLines_.push_back(line);
  const LRESULT end = GetWindowTextLengthW(log);
  SendMessageW(log, EM_SETSEL, end, end);
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  // Every new line scrolls the log to its end.
  const LRESULT newEnd = GetWindowTextLengthW(log);
  SendMessageW(log, EM_SETSEL, newEnd, newEnd);
  SendMessageW(log, EM_SCROLLCARET, 0, 0);
}

void Win32View::ClearLog() {
  logLines_.clear();
  if (controls_) Win32Check(SetWindowTextW(controls_->opLog, L""), L"SetWindowTextW");
}

void Win32View::ShowPage(int index) {
  if (!controls_) return;
  SendMessageW(controls_->pageControl, TCM_SETCURSEL, index, 0);
  ShowPageControls(*controls_, index);
}

void Win32View::SetHostLogo(int index) {
  hostLogo_ = index;
  if (controls_) Win32Check(InvalidateRect(controls_->logoImage, nullptr, TRUE), L"InvalidateRect");
}

void Win32View::ShowBalloon() {
  if (tray_) tray_->ShowBalloon(window_text::kBalloonTitle, ToWide(balloonText_));
}

void Win32View::MessageBox(const std::u16string& text) {
  MessageBoxW(window_, ToWide(text).c_str(), win32_text::kApplicationTitle, MB_OK);
}

void Win32View::ErrorBox(const std::u16string& text) {
  MessageBoxW(window_, ToWide(text).c_str(), win32_text::kApplicationTitle, MB_OK | MB_ICONERROR);
}

bool Win32View::Confirm(const std::u16string& text, const std::u16string& caption) {
  return MessageBoxW(window_, ToWide(text).c_str(), ToWide(caption).c_str(), MB_OKCANCEL) == IDOK;
}

void Win32View::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave it for the outer loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    DispatchWindowMessage(window_, msg);
  }
}

void Win32View::WaitForMessages(int maxMs) {
  MsgWaitForMultipleObjectsEx(0, nullptr, maxMs < 0 ? 0 : static_cast<DWORD>(maxMs), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
}

bool Win32View::SetTimer(bool on) {
  timerRunning_ = on;
  if (on && safetyTimer_) {
    const bool started = ::SetTimer(window_, kListenFolderTimerId, kListenFolderIntervalMs, nullptr) != 0;
    // The system's reason once; the application says the rest and tries again.
    if (!started && !timerFailed_) ReportWin32Failure(L"SetTimer");
    timerFailed_ = !started;
    return started;
  }
  KillTimer(window_, kListenFolderTimerId);
  return true;
}

void Win32View::SetWindowEnabled(bool enabled) { EnableWindow(window_, enabled); }

void Win32View::Hide() { ShowWindow(window_, SW_HIDE); }

void Win32View::Minimise() { ShowWindow(window_, SW_MINIMIZE); }

void Win32View::ShowNormalInFront() {
  ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(window_);
  Win32Check(BringWindowToTop(window_), L"BringWindowToTop");
}

// Synchronous, so an exit request is complete when its sender's call returns.
void Win32View::RequestClose() { SendMessageW(window_, WM_CLOSE, 0, 0); }

void Win32View::Repaint() {
  Win32Check(RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN),
             L"RedrawWindow");
}

bool Win32View::AskSaleOutcome(const SaleQuestion& question) {
  if (unmadeQuestionDialogs_ > 0) {
    --unmadeQuestionDialogs_;
    return false;
  }
  if (!question_ || !question_->Show(window_, question)) return false;
  FlashTaskBarButton();
  return true;
}

void Win32View::CloseSaleQuestion() {
  if (question_) question_->Close();
}

// Wine leaves an owned dialog on screen while its owner is minimised; Windows hides it. Both
// are looked at, and the foreground must be ours: the main window, the dialog or a box of ours.
bool Win32View::SaleQuestionInSight() const {
  const HWND dialog = question_ ? question_->Handle() : nullptr;
  if (!dialog || !IsWindowVisible(window_) || IsIconic(window_) || !IsWindowVisible(dialog) || IsIconic(dialog))
    return false;
  if ((GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) return false;
  const HWND front = GetForegroundWindow();
  return front && GetAncestor(front, GA_ROOTOWNER) == window_;
}

void Win32View::BringSaleQuestionBack() {
  ShowNormalInFront();
  if (question_) question_->BringToFront();
  FlashTaskBarButton();
}

void Win32View::SaleQuestionRefused(const std::u16string& why) {
  if (question_) question_->ShowRefusal(why);
}

// Windows may refuse a program the foreground; the flashing button still calls the operator.
void Win32View::FlashTaskBarButton() {
  FLASHWINFO flash{sizeof flash, window_, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
  FlashWindowEx(&flash);
}
