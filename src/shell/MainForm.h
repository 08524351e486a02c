#pragma once
// The application object behind the main window. Each window event calls one handler here;
// the window itself only translates (see port/View.h).
#include <cstdint>
#include <memory>

#include "app/AppContext.h"
#include "app/register/Pairing.h"
#include "app/sale/SaleRoad.h"
#include "app/settings/SettingsHandlers.h"
#include "shell/ExitRequest.h"

class KeptLogView;

class MainForm {
 public:
  explicit MainForm(const Ports& ports);
  ~MainForm();

  // Start-up, activation, closing (window events).
  void FormCreate();
  void FormActivate();
  // None: the window stays; Hide: to the tray; Free: the window goes and the process ends.
  enum class CloseAction { None, Hide, Free };
  CloseAction FormClose();
  // Windows is ending the session and may end the process any moment after this returns: what
  // a normal exit saves is saved now, and the status file says the program is closed.
  void SessionEnding();
  // Every window message after its default handling; true for the exit request.
  bool WndProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  // Tray menu.
  void k1Click();             // "Çıkış"
  void UygulamayA1Click();    // "Uygulamayı Aç", balloon click, double click

  // Header and pages.
  void BaglanBtnClick();
  void Label1Click();
  void PageControl1Change(int newPage);
  void LogTemizleBtnClick();
  void LogKaydetBtnClick();
  void LogoImageClick();

  // Settings page.
  void Edit5Exit();
  void UygulaBtnClick();
  void VarsayilanBtnClick();
  void ComboBox1Change();
  void FisNotu_1Exit();

  // Section page and reports.
  void DepartIptalBtnClick();
  void DepartIletBtnClick();
  void ZRaporBtnClick();
  void XRaporBtnClick();

  // One tick of the sale polling timer.
  void ListenFolderTimerTimer();
  // The sale question: "Fiş Çıktı" with the two numbers as typed, "Fiş Çıkmadı", or closed.
  void SaleOutcomePrinted(const std::u16string& zno, const std::u16string& receiptno);
  void SaleOutcomeNotPrinted();
  void SaleQuestionClosed();
  // The DataFolder's watch saw a change: an early tick while the poll runs.
  void DataFolderChanged();
  // A few times a minute, whatever else runs: keeps the status file fresh.
  void StatusTimerTimer();

  AppContext& Context() { return ctx_; }

 private:
  void LoadSettings();
  bool SaveSettings();
  void Restart();
  void Connect();
  // A report or the section transfer, shown in the status file while it runs.
  void RunDeviceOperation(void (*operation)(AppContext&));
  // The operator's answer to the sale question; the status file follows what it decided.
  void Decide(bool printed, const std::u16string& zno, const std::u16string& receiptno);

  // Declared before ctx_, which reaches the window through it.
  std::unique_ptr<KeptLogView> keptLogView_;
  AppContext ctx_;
  // Each operation's own state, after ctx_, which they all use.
  SettingsHandlers settings_{ctx_};
  SaleRoad road_{ctx_};
  Pairing pairing_{ctx_, settings_, road_};
  bool activationRunning_ = false;
};

