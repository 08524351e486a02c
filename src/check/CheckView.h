#pragma once
// The window as the checker needs it: nothing is shown, the operation log is kept.
#include <string>
#include <vector>

#include "port/View.h"

class CheckView final : public View {
 public:
  std::vector<std::u16string> log;

  void SetCaption(const std::u16string&) override {}
  std::u16string Text(Control) const override { return {}; }
  void SetText(Control, const std::u16string&) override {}
  void SetEnabled(Control, bool) override {}
  bool Checked(Control) const override { return false; }
  void SetChecked(Control, bool) override {}
  int SelectedIndex(Control) const override { return -1; }
  void SetSelectedIndex(Control, int) override {}
  void AddItem(Control, const std::u16string&) override {}
  void AppendLog(const std::u16string& line) override { log.push_back(line); }
  std::vector<std::u16string> LogLines() const override { return log; }
  void ClearLog() override { log.clear(); }
  void ShowPage(int) override {}
  void SetHostLogo(int) override {}
  void SetBalloonText(const std::u16string&) override {}
  void ShowBalloon() override {}
  void MessageBox(const std::u16string&) override {}
  void ErrorBox(const std::u16string&) override {}
  bool Confirm(const std::u16string&, const std::u16string&) override { return false; }
  // The checker's sales never wait for anyone: nothing to show.
  bool AskSaleOutcome(const SaleQuestion&) override { return true; }
  void CloseSaleQuestion() override {}
  bool SaleQuestionInSight() const override { return true; }
  void BringSaleQuestionBack() override {}
  void SaleQuestionRefused(const std::u16string&) override {}
  void ProcessMessages() override {}
  void WaitForMessages(int) override {}
  bool TimerRunning() const override { return false; }
  bool SetTimer(bool) override { return true; }
  void SetWindowEnabled(bool) override {}
  void Hide() override {}
  void Minimise() override {}
  void ShowNormalInFront() override {}
  void RequestClose() override {}
  void Repaint() override {}
};
