#include "shell/MainForm.h"

#include "app/outside/KeptLogView.h"
#include "app/OperationGuards.h"
#include "app/sale/ReceiptVoid.h"
#include "app/outside/RunningSetup.h"
#include "app/register/Reports.h"
#include "app/sale/OperatorQuestion.h"
#include "app/sale/SaleDecision.h"
#include "app/sale/SaleRecordFile.h"
#include "app/register/SectionTable.h"
#include "app/outside/StatusFile.h"
#include "app/sale/ExchangeFolder.h"
#include "port/Clock.h"
#include "port/CodePage.h"
#include "port/FileSystem.h"
#include "port/FolderWatch.h"
#include "port/Host.h"
#include "port/View.h"
#include "shell/HostDetection.h"
#include "shell/ShellTexts.h"
#include "shell/StartupRules.h"

namespace {

Ports WithView(Ports ports, View& view) {
  return Ports{view,       ports.files,  ports.codePage, ports.regional, ports.clock,
               ports.host, ports.device, ports.xml,      ports.watch,    ports.sha256};
}

}  // namespace

MainForm::MainForm(const Ports& ports)
    : keptLogView_(std::make_unique<KeptLogView>(ports.view, ports.files, ports.clock)),
      ctx_(WithView(ports, *keptLogView_)) {}
MainForm::~MainForm() = default;

void MainForm::FormCreate() {
  View& view = ctx_.ports.view;
  Host& host = ctx_.ports.host;

  if (host.WindowExists(shell_text::kCaptionNormal)) return host.Exit(0);
  const bool restarting = host.WindowExists(shell_text::kCaptionRestarting);
  if (restarting) host.SendExitRequest(shell_text::kCaptionRestarting);
  // Two copies started at the same moment both miss each other's caption; the lock decides.
  if (!host.ClaimSingleInstance()) return host.Exit(0);

  view.SetCaption(shell_text::kCaptionNormal);
  view.SetText(Control::BaglanBtn, shell_text::kSyncButton);

  std::u16string versionError;
  if (auto version = host.AppVersion(&versionError)) {
    view.SetText(Control::VerLbl, shell_text::kVersionPrefix + *version);
  } else {
    view.ErrorBox(shell_text::kVersionUnreadable + versionError);
  }

  const std::u16string hostFolder = HostFolderOf(host.CurrentDirectory());
  const std::optional<int> logo = DetectHostLogo(ctx_.ports.files, hostFolder);
  if (!logo) {
    view.MessageBox(shell_text::kNoHostApplication);
    return host.Exit(0);
  }
  view.SetHostLogo(*logo);

  const std::u16string computerName = host.Environment(u"COMPUTERNAME");
  const std::u16string userName = host.Environment(u"USERNAME");
  if (LeadsOutOfItsFolder(computerName) || LeadsOutOfItsFolder(userName)) {
    view.ErrorBox(shell_text::kDataFolderNameRefused + computerName + u"." + userName);
    return host.Exit(1);
  }
  ctx_.DataFolder = DataFolderFor(host.ExePath(), computerName, userName);
  FileSystem& files = ctx_.ports.files;
  const bool existed = files.FolderExists(ctx_.DataFolder);
  // Made for the cashier alone: whoever can write there can print fiscal receipts.
  if (!existed && !files.CreatePrivateFolder(ctx_.DataFolder)) {
    view.ErrorBox(shell_text::kDataFolderNotCreated + ctx_.DataFolder);
    return host.Exit(1);
  }
  keptLogView_->OpenKeptLog(
      ctx_.DataFolder, RunningSetupLine(ReadRunningSetup(host, ctx_.ports.regional, FolderOf(host.ExePath()) + kDeviceLibraryFile)));
  if (existed) {
    if (const auto warning = OpenFolderWarning(files.BroadWriters(ctx_.DataFolder), ctx_.DataFolder)) {
      ctx_.Log(*warning);
      NoteError(ctx_, *warning);  // status file, written at its start below
    }
  }
  if (const auto warning = VolumeWarning(ctx_.ports.files.VolumeOf(ctx_.DataFolder), ctx_.DataFolder)) {
    ctx_.Log(*warning);
    NoteError(ctx_, *warning);  // status file, written at its start below
  }

  // Watched before the first listing, so nothing written in between goes unreported.
  ctx_.ports.watch.Watch(ctx_.DataFolder);
  // Answers owed from the last run need no register: given now, before the pairing. The
  // sale it left on the register is settled once paired.
  ctx_.EarlierRun.owed = true;
  road_.SettleFilesOfEarlierRun();
  LoadSettings();
  StartStatus(ctx_);
  view.ShowPage(0);
  view.SetText(Control::LabelRpr, shell_text::kReportWarning);
  ctx_.flags.ConnectAttempted = false;
}

void MainForm::FormActivate() {
  // The pairing pumps messages; an activation arriving meanwhile must not run SYNC again.
  if (!ctx_.flags.FirstActivation || activationRunning_) return;
  activationRunning_ = true;
  // SYNC runs once, even when an error of ours ends it: pressed again, it restarts.
  const OnScopeExit done([this] {
    ctx_.flags.FirstActivation = false;
    activationRunning_ = false;
  });
  View& view = ctx_.ports.view;
  view.ProcessMessages();
  BaglanBtnClick();
  view.ProcessMessages();
  // Minimised, the window would hide the question the start-up settlement asked.
  if (ctx_.flags.DeviceReady && !OperatorQuestionPending(ctx_)) view.Minimise();
}

MainForm::CloseAction MainForm::FormClose() {
  if (ctx_.flags.Busy) return CloseAction::None;
  if (ctx_.flags.ExitRequested) {
    SaveSettings();  // a failed save is reported and the exit still completes
    StopStatus(ctx_);
    return CloseAction::Free;
  }
  ctx_.ports.view.Hide();
  return CloseAction::Hide;
}

void MainForm::SessionEnding() {
  ctx_.Log(shell_text::kSessionEnding);
  SaveSettings();
  StopStatus(ctx_);
  ctx_.ports.view.KeepLogOnDisk();
}

bool MainForm::WndProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message != kExitRequestMessage || wParam != kExitRequestWParam ||
      lParam != kExitRequestLParam) {
    return false;
  }
  ctx_.flags.ExitRequested = true;
  ctx_.ports.view.RequestClose();
  return true;
}

void MainForm::k1Click() {
  ctx_.flags.ExitRequested = true;
  ctx_.ports.view.RequestClose();
}

void MainForm::UygulamayA1Click() { ctx_.ports.view.ShowNormalInFront(); }

void MainForm::BaglanBtnClick() {
  if (!ctx_.flags.ConnectAttempted) {
    ctx_.flags.ConnectAttempted = true;
    Connect();
  } else {
    Restart();
  }
}

void MainForm::Connect() {
  pairing_.ConnectToDevice();
  // A failed pairing leaves its status line in its result lines, as init.fail holds it.
  const TextLines& lines = pairing_.LastResultLines();
  if (!ctx_.flags.DeviceReady && !lines.Empty()) NoteError(ctx_, lines[0]);
  SetRunState(ctx_, ctx_.flags.DeviceReady ? RunState::Idle : RunState::NotPaired);
}

void MainForm::RunDeviceOperation(void (*operation)(AppContext&)) {
  // Refused while a sale runs: the sale's state stays.
  const bool runs = !ctx_.flags.Busy && ctx_.flags.DeviceReady;
  const RunState before = ctx_.Status.state;
  if (runs) SetRunState(ctx_, RunState::DeviceOperation);
  const OnScopeExit back([&] {
    if (runs && ctx_.Status.state == RunState::DeviceOperation) SetRunState(ctx_, before);
  });
  operation(ctx_);
}

void MainForm::Restart() {
  View& view = ctx_.ports.view;
  view.SetWindowEnabled(false);
  SaveSettings();  // a failed save is reported; the restart still goes on
  view.SetCaption(shell_text::kCaptionRestarting);
  ctx_.ports.host.Launch(RestartTargetFor(ctx_.ports.host.ExePath()));
}

void MainForm::Label1Click() { pairing_.CancelPairingIfAsked(); }

void MainForm::PageControl1Change(int) {
  if (!ctx_.flags.DeviceReady) ctx_.ports.view.ShowPage(0);
}

void MainForm::LogTemizleBtnClick() { ctx_.ports.view.ClearLog(); }

void MainForm::LogKaydetBtnClick() {
  View& view = ctx_.ports.view;
  const std::u16string path = ctx_.DataPath(LogFileName(ctx_.ports.clock.Local()));
  TextLines lines;
  for (const auto& line : view.LogLines()) lines.Add(line);
  if (SaveTextLines(ctx_.ports.files, path, ctx_.ports.codePage, lines)) {
    view.MessageBox(shell_text::kLogSaved + path);
    view.ClearLog();
  } else {
    view.MessageBox(shell_text::kLogNotSaved);
  }
}

void MainForm::LogoImageClick() { VoidOpenReceipt(ctx_); }

void MainForm::Edit5Exit() { settings_.Edit5Exit(); }
void MainForm::UygulaBtnClick() { settings_.UygulaBtnClick(); }
void MainForm::VarsayilanBtnClick() { settings_.VarsayilanBtnClick(); }
void MainForm::ComboBox1Change() { SaveSettings(); }
void MainForm::FisNotu_1Exit() { settings_.FisNotu_1Exit(); }

void MainForm::LoadSettings() { settings_.LoadSettings(); }
bool MainForm::SaveSettings() { return settings_.SaveSettings(); }

void MainForm::DepartIptalBtnClick() { pairing_.ShowSections(); }
void MainForm::DepartIletBtnClick() { RunDeviceOperation(SendSectionTable); }
void MainForm::ZRaporBtnClick() { RunDeviceOperation(PrintZReport); }
void MainForm::XRaporBtnClick() { RunDeviceOperation(PrintXReport); }

void MainForm::ListenFolderTimerTimer() {
  if (ctx_.flags.Busy) return;
  PollPause pause(ctx_);  // a status file write that throws still leaves the poll on
  const SaleResult result = road_.ProcessNextSale();  // lets nothing out
  SettleStatusAfterPoll(ctx_, result);
}

void MainForm::SaleOutcomePrinted(const std::u16string& zno, const std::u16string& receiptno) {
  Decide(true, zno, receiptno);
}

void MainForm::SaleOutcomeNotPrinted() { Decide(false, {}, {}); }

void MainForm::Decide(bool printed, const std::u16string& zno, const std::u16string& receiptno) {
  const std::optional<SaleResult> result = DecideByOperator(ctx_, printed, zno, receiptno);
  // Decided now: the status file says so at once rather than at the next tick.
  if (result && (result->verdict == SaleVerdict::Printed || result->verdict == SaleVerdict::NotPrinted)) {
    SettleStatusAfterPoll(ctx_, *result);
  }
}

void MainForm::SaleQuestionClosed() { OperatorClosedQuestion(ctx_); }

void MainForm::DataFolderChanged() {
  // Before pairing, and while a report switches the poll off, a change waits for the timer.
  if (ctx_.ports.view.TimerRunning()) ListenFolderTimerTimer();
}

void MainForm::StatusTimerTimer() {
  // A register switched on after the start pairs without a hand at the till.
  if (pairing_.RegisterCameBack()) Connect();
  RetryPolling(ctx_);
  RefreshStatus(ctx_);
}
