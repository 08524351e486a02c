#pragma once
// The window's log with a copy of every line kept on disk (KeptLog.h).
#include <string>
#include <vector>

#include "port/View.h"
#include "app/outside/KeptLog.h"

// The view as the application sees it: the window's own, with every log line also kept.
class KeptLogView final : public View {
 public:
  KeptLogView(View& window, FileSystem& files, const Clock& clock) : window_(window), log_(files, clock) {}

  void OpenKeptLog(const std::u16string& dataFolder, const std::u16string& startLine);

  void SetCaption(const std::u16string& caption) override { window_.SetCaption(caption); }
  std::u16string Text(Control c) const override { return window_.Text(c); }
  void SetText(Control c, const std::u16string& text) override { window_.SetText(c, text); }
  void SetEnabled(Control c, bool enabled) override { window_.SetEnabled(c, enabled); }
  bool Checked(Control c) const override { return window_.Checked(c); }
  void SetChecked(Control c, bool checked) override { window_.SetChecked(c, checked); }
  int SelectedIndex(Control c) const override { return window_.SelectedIndex(c); }
  void SetSelectedIndex(Control c, int index) override { window_.SetSelectedIndex(c, index); }
  void AddItem(Control c, const std::u16string& item) override { window_.AddItem(c, item); }
  void AppendLog(const std::u16string& line) override;
  void KeepLogOnDisk() override { log_.Flush(); }
  std::vector<std::u16string> LogLines() const override { return window_.LogLines(); }
  void ClearLog() override { window_.ClearLog(); }
  void ShowPage(int index) override { window_.ShowPage(index); }
  void SetHostLogo(int index) override { window_.SetHostLogo(index); }
  void SetBalloonText(const std::u16string& text) override { window_.SetBalloonText(text); }
  void ShowBalloon() override { window_.ShowBalloon(); }
  void MessageBox(const std::u16string& text) override { window_.MessageBox(text); }
  void ErrorBox(const std::u16string& text) override { window_.ErrorBox(text); }
  bool Confirm(const std::u16string& text, const std::u16string& caption) override {
    return window_.Confirm(text, caption);
  }
  bool AskSaleOutcome(const SaleQuestion& question) override { return window_.AskSaleOutcome(question); }
  void CloseSaleQuestion() override { window_.CloseSaleQuestion(); }
  bool SaleQuestionInSight() const override { return window_.SaleQuestionInSight(); }
  void BringSaleQuestionBack() override { window_.BringSaleQuestionBack(); }
  void SaleQuestionRefused(const std::u16string& why) override { window_.SaleQuestionRefused(why); }
  void ProcessMessages() override { window_.ProcessMessages(); }
  void WaitForMessages(int maxMs) override { window_.WaitForMessages(maxMs); }
  bool SetTimer(bool on) override { return window_.SetTimer(on); }
  bool TimerRunning() const override { return window_.TimerRunning(); }
  void SetWindowEnabled(bool enabled) override { window_.SetWindowEnabled(enabled); }
  void Hide() override { window_.Hide(); }
  void Minimise() override { window_.Minimise(); }
  void ShowNormalInFront() override { window_.ShowNormalInFront(); }
  void RequestClose() override { window_.RequestClose(); }
  void Repaint() override { window_.Repaint(); }

 private:
  View& window_;
  KeptLog log_;
};
