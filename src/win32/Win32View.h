#pragma once
// The view port over the main window's controls.
#include <windows.h>
// View has a member of this name; the ANSI/Unicode macro would rename it here only.
#undef MessageBox

#include <map>

#include "port/View.h"
#include "win32/WindowLayout.h"

class TrayIcon;
class SaleQuestionDialog;

class Win32View : public View {
 public:
  // Set once the window and its controls exist; the tray may come later.
  void Attach(HWND window, const WindowControls* controls) {
    window_ = window;
    controls_ = controls;
  }
  void AttachTray(TrayIcon* tray) { tray_ = tray; }
  // Without it the timer is on and off as the application says, but never ticks.
  void UseSafetyTimer(bool use) { safetyTimer_ = use; }
  // A test build's: the first `count` question dialogs are not made.
  void LeaveQuestionDialogsUnmade(int count) { unmadeQuestionDialogs_ = count; }
  void AttachQuestion(SaleQuestionDialog* question) { question_ = question; }
  int HostLogo() const { return hostLogo_; }

  void SetCaption(const std::u16string& caption) override;
  std::u16string Text(Control c) const override;
  void SetText(Control c, const std::u16string& text) override;
  void SetEnabled(Control c, bool enabled) override;
  bool Checked(Control c) const override;
  void SetChecked(Control c, bool checked) override;
  int SelectedIndex(Control c) const override;
  void SetSelectedIndex(Control c, int index) override;
  void AddItem(Control c, const std::u16string& item) override;

  void AppendLog(const std::u16string& line) override;
  std::vector<std::u16string> LogLines() const override { return logLines_; }
  void ClearLog() override;

  void ShowPage(int index) override;
  void SetHostLogo(int index) override;
  void SetBalloonText(const std::u16string& text) override { balloonText_ = text; }
  void ShowBalloon() override;

  void MessageBox(const std::u16string& text) override;
  void ErrorBox(const std::u16string& text) override;
  bool Confirm(const std::u16string& text, const std::u16string& caption) override;

  bool AskSaleOutcome(const SaleQuestion& question) override;
  void CloseSaleQuestion() override;
  bool SaleQuestionInSight() const override;
  void BringSaleQuestionBack() override;
  void SaleQuestionRefused(const std::u16string& why) override;

  void ProcessMessages() override;
  void WaitForMessages(int maxMs) override;
  bool SetTimer(bool on) override;
  bool TimerRunning() const override { return timerRunning_; }

  void SetWindowEnabled(bool enabled) override;
  void Hide() override;
  void Minimise() override;
  void ShowNormalInFront() override;
  void RequestClose() override;
  void Repaint() override;

 private:
  HWND Get(Control c) const { return controls_ ? (*controls_)[c] : nullptr; }
  void FlashTaskBarButton();

  HWND window_ = nullptr;
  const WindowControls* controls_ = nullptr;
  TrayIcon* tray_ = nullptr;
  SaleQuestionDialog* question_ = nullptr;
  int hostLogo_ = -1;
  bool timerRunning_ = false;
  bool timerFailed_ = false;  // the last start was refused
  bool safetyTimer_ = true;
  int unmadeQuestionDialogs_ = 0;
  std::u16string balloonText_;
  std::vector<std::u16string> logLines_;
  // Texts set with a bare CR are shown with CR LF; Text() answers what was set.
  std::map<Control, std::pair<std::u16string, std::wstring>> shownAs_;
};

// A bare CR (not followed by LF) becomes CR LF, so multi-line controls break the line there.
std::wstring ShownText(const std::u16string& text);
