#pragma once
// A window that remembers what the application did to it, for native tests of the handlers.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "port/View.h"

class FakeView : public View {
 public:
  std::u16string caption;
  std::map<Control, std::u16string> texts;
  std::map<Control, bool> enabled;  // absent means enabled
  std::map<Control, bool> checked;
  std::map<Control, int> selected;  // absent means -1
  std::map<Control, std::vector<std::u16string>> items;
  std::vector<std::u16string> log;
  std::size_t logKept = 0;  // lines on the disk as of the last KeepLogOnDisk
  int page = 0;
  int hostLogo = -1;
  std::u16string balloonText;
  std::vector<std::u16string> balloonsShown;
  std::vector<std::u16string> messages;  // MessageBox and ErrorBox texts, in order
  std::vector<std::u16string> errors;    // ErrorBox texts only
  std::vector<std::pair<std::u16string, std::u16string>> confirms;  // text, caption
  bool confirmAnswer = true;
  int processMessagesCalls = 0;
  std::function<void()> onProcessMessages;  // runs inside ProcessMessages, e.g. a click
  std::function<void(const std::u16string&)> onAppendLog;  // e.g. throws at a given line
  std::function<void(const std::u16string&)> onMessageBox;
  bool timerOn = false;
  std::vector<bool> timerSwitches;
  bool windowEnabled = true;
  bool hidden = false;
  bool minimised = false;
  int shownInFront = 0;
  int closeRequests = 0;
  int repaints = 0;
  std::vector<SaleQuestion> questions;  // every showing of the sale question
  bool questionOpen = false;
  int questionCloses = 0;
  bool questionFails = false;     // the dialog cannot be made
  bool questionInSight = true;    // what the window says while a question is open
  int questionsBroughtBack = 0;
  std::vector<std::u16string> questionRefusals;
  bool timerFails = false;        // the system refuses to start the timer

  void SetCaption(const std::u16string& c) override { caption = c; }
  std::u16string Text(Control c) const override {
    auto it = texts.find(c);
    return it == texts.end() ? std::u16string() : it->second;
  }
  void SetText(Control c, const std::u16string& t) override { texts[c] = t; }
  void SetEnabled(Control c, bool e) override { enabled[c] = e; }
  bool IsEnabled(Control c) const {
    auto it = enabled.find(c);
    return it == enabled.end() || it->second;
  }
  bool Checked(Control c) const override {
    auto it = checked.find(c);
    return it != checked.end() && it->second;
  }
  void SetChecked(Control c, bool v) override { checked[c] = v; }
  int SelectedIndex(Control c) const override {
    auto it = selected.find(c);
    return it == selected.end() ? -1 : it->second;
  }
  void SetSelectedIndex(Control c, int i) override {
    const auto it = items.find(c);
    const int count = it == items.end() ? 0 : static_cast<int>(it->second.size());
    // Like a real list: an index outside the items leaves no selection.
    selected[c] = (c == Control::ComboBox1 ? (i >= 0 && i < 2) : (i >= 0 && i < count)) ? i : -1;
  }
  void AddItem(Control c, const std::u16string& item) override { items[c].push_back(item); }
  void AppendLog(const std::u16string& line) override {
    if (onAppendLog) onAppendLog(line);
    log.push_back(line);
  }
  void KeepLogOnDisk() override { logKept = log.size(); }
  std::vector<std::u16string> LogLines() const override { return log; }
  void ClearLog() override { log.clear(); }
  void ShowPage(int index) override { page = index; }
  void SetHostLogo(int index) override { hostLogo = index; }
  void SetBalloonText(const std::u16string& t) override { balloonText = t; }
  void ShowBalloon() override { balloonsShown.push_back(balloonText); }
  void MessageBox(const std::u16string& t) override {
    if (onMessageBox) onMessageBox(t);
    messages.push_back(t);
  }
  void ErrorBox(const std::u16string& t) override {
    messages.push_back(t);
    errors.push_back(t);
  }
  bool Confirm(const std::u16string& t, const std::u16string& c) override {
    confirms.emplace_back(t, c);
    return confirmAnswer;
  }
  bool AskSaleOutcome(const SaleQuestion& q) override {
    if (questionFails) return false;
    questions.push_back(q);
    questionOpen = true;
    hidden = minimised = false;
    return true;
  }
  bool SaleQuestionInSight() const override { return questionOpen && questionInSight && !hidden && !minimised; }
  void BringSaleQuestionBack() override {
    ++questionsBroughtBack;
    questionInSight = true;
    hidden = minimised = false;
  }
  void SaleQuestionRefused(const std::u16string& why) override { questionRefusals.push_back(why); }
  void CloseSaleQuestion() override {
    ++questionCloses;
    questionOpen = false;
  }
  void ProcessMessages() override {
    ++processMessagesCalls;
    if (onProcessMessages) onProcessMessages();
  }
  std::function<void(int)> onWaitForMessages;  // e.g. advance a fake clock
  void WaitForMessages(int ms) override {
    if (onWaitForMessages) onWaitForMessages(ms);
  }
  bool TimerRunning() const override { return timerOn; }
  bool SetTimer(bool on) override {
    timerOn = on;
    timerSwitches.push_back(on);
    return !(on && timerFails);
  }
  void SetWindowEnabled(bool e) override { windowEnabled = e; }
  void Hide() override { hidden = true; }
  void Minimise() override { minimised = true; }
  void ShowNormalInFront() override {
    ++shownInFront;
    hidden = minimised = false;
  }
  void RequestClose() override { ++closeRequests; }
  void Repaint() override { ++repaints; }
};
