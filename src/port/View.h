#pragma once
// The main window as the application object sees it: a humble view. Each window event calls
// one named handler of the application; the application reaches the window only through here.
#include <string>
#include <vector>

// The controls the application reads or changes.
enum class Control {
  VerLbl,
  CommPortEdit,
  DeviceIdEdit,
  BaglanBtn,
  Edit5,         // payment time-out
  ComboBox1,     // receipt layout
  FisNotu_1,     // footer note
  UygulaBtn,
  VarsayilanBtn,
  ShowProccMsg,  // balloon check box
  LabelRpr,      // report warning
  Edit4,         // administrator password
  K_ADI_1, K_ADI_2, K_ADI_3, K_ADI_4, K_ADI_5, K_ADI_6, K_ADI_7, K_ADI_8,
  K_KDV_1, K_KDV_2, K_KDV_3, K_KDV_4, K_KDV_5, K_KDV_6, K_KDV_7, K_KDV_8,
};

inline Control SectionNameEdit(int row) {  // row 1..8
  return static_cast<Control>(static_cast<int>(Control::K_ADI_1) + row - 1);
}
inline Control SectionVatList(int row) {  // row 1..8
  return static_cast<Control>(static_cast<int>(Control::K_KDV_1) + row - 1);
}

// The question about a sale whose receipt the register's numbers cannot account for. The
// answer comes back to the application's SaleOutcomePrinted / SaleOutcomeNotPrinted /
// SaleQuestionClosed handlers.
struct SaleQuestion {
  std::u16string title;
  std::u16string text;       // what is known, one line per fact
  std::u16string zno;        // prefilled fields; empty when the register did not answer
  std::u16string receiptno;
};

class View {
 public:
  virtual ~View() = default;

  virtual void SetCaption(const std::u16string& caption) = 0;

  virtual std::u16string Text(Control c) const = 0;
  virtual void SetText(Control c, const std::u16string& text) = 0;
  virtual void SetEnabled(Control c, bool enabled) = 0;
  virtual bool Checked(Control c) const = 0;
  virtual void SetChecked(Control c, bool checked) = 0;
  // Drop-down lists: -1 means no selection.
  virtual int SelectedIndex(Control c) const = 0;
  virtual void SetSelectedIndex(Control c, int index) = 0;
  virtual void AddItem(Control c, const std::u16string& item) = 0;

  // Operation log.
  virtual void AppendLog(const std::u16string& line) = 0;
  // The lines so far are on the disk, where a copy of them is kept, before the program goes on:
  // what follows (an answer) rests on them. A window without a kept copy has nothing to do.
  virtual void KeepLogOnDisk() {}
  virtual std::vector<std::u16string> LogLines() const = 0;
  virtual void ClearLog() = 0;

  // Pages: 0 "İşlem Logları" .. 3 "Mali Raporlar".
  virtual void ShowPage(int index) = 0;
  // Host logo 0 or 1 over the tab row.
  virtual void SetHostLogo(int index) = 0;

  // Tray balloon: the text is always set; it is shown only on request.
  virtual void SetBalloonText(const std::u16string& text) = 0;
  virtual void ShowBalloon() = 0;

  // Modal dialogs.
  virtual void MessageBox(const std::u16string& text) = 0;
  virtual void ErrorBox(const std::u16string& text) = 0;
  // OK/Cancel without icon; true for OK.
  virtual bool Confirm(const std::u16string& text, const std::u16string& caption) = 0;

  // The sale question: a dialog owned by the main window that stays open while the program
  // goes on (the register may still answer), above other programs' windows, with the window
  // brought up normal under it. False when the dialog could not be made.
  virtual bool AskSaleOutcome(const SaleQuestion& question) = 0;
  virtual void CloseSaleQuestion() = 0;
  // The window and the open question are shown, not minimised, and in front.
  virtual bool SaleQuestionInSight() const = 0;
  // The window and the open question back in front, the task bar button flashing.
  virtual void BringSaleQuestionBack() = 0;
  // Why the numbers typed into the open question were not taken, said in the dialog.
  virtual void SaleQuestionRefused(const std::u16string& why) = 0;

  // Runs the window messages that are waiting, so handlers can run inside a long operation.
  virtual void ProcessMessages() = 0;
  // Returns when a window message arrives or maxMs have passed; the idle part of a pump.
  virtual void WaitForMessages(int maxMs) = 0;
  // False when the system could not start the timer; the switch still counts as on.
  virtual bool SetTimer(bool on) = 0;
  // The poll timer is switched on (SetTimer(true) was the last switch).
  virtual bool TimerRunning() const = 0;

  // Window state.
  virtual void SetWindowEnabled(bool enabled) = 0;
  virtual void Hide() = 0;
  virtual void Minimise() = 0;
  virtual void ShowNormalInFront() = 0;
  // Asks the window to close; the application's FormClose decides.
  virtual void RequestClose() = 0;
  virtual void Repaint() = 0;
};
