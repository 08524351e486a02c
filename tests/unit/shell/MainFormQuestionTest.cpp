// The window handlers around the operator's question and the guards of Busy and the poll
// timer: a paired start that asks the operator keeps its window up, and an error of ours in
// the poll, a report, the section transfer or the pairing leaves the program polling and able
// to close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "SimExports.h"
#include "SimGlobal.h"
#include "engine/SimConfig.h"
#include "app/OperationGuards.h"
#include "app/sale/SaleRecord.h"
#include "app/outside/StatusFile.h"
#include "fakes/RegisterHands.h"
#include "fakes/SaleFixtures.h"
#include "fakes/ShellHarness.h"
#include "fakes/TempFolder.h"
#include "posix/PosixFileSystem.h"
#include "posix/OpenSslSha256.h"

namespace {

// A status file write that fails with an exception (not with a false), once armed.
class ThrowingFiles : public PosixFileSystem {
 public:
  bool throwOnStatus = false;
  bool WriteFile(const std::u16string& path, std::string_view bytes) override {
    Check(path);
    return PosixFileSystem::WriteFile(path, bytes);
  }
  bool WriteFileDurably(const std::u16string& path, std::string_view bytes) override {
    Check(path);
    return PosixFileSystem::WriteFileDurably(path, bytes);
  }

 private:
  void Check(const std::u16string& path) const {
    const std::u16string status = u"\\NiloOKC.status";
    const bool isStatus = path.size() >= status.size() && path.substr(path.size() - status.size()) == status;
    if (throwOnStatus && isStatus) throw std::runtime_error("status file");
  }
};

// The shell with the stand-in register behind it and a till laid out in a temporary folder
// (the sale files are read from disk).
struct PairedShell {
  TempFolder temp;
  FakeView view;
  ThrowingFiles files;
  Cp1254CodePage codePage;
  FixedRegional regional = FixedRegional::Turkish();
  FakeClock clock;
  FakeHost host;
  DeviceLibrary device{sim::ExportedApi()};
  LibXmlDom xml;
  OpenSslSha256 sha256;
  FakeFolderWatch watch;
  MainForm form{Ports{view, files, codePage, regional, clock, host, device, xml, watch, sha256}};

  explicit PairedShell(const std::string& simConfig = "zno = 7\nreceiptno = 40\n") {
    sim::Global().Reset(sim::ParseSimConfig(simConfig + "\nstate = " + temp.NativePath() + "/state.txt\n"));
    host.exePath = temp.PathOf(u"Kasa\\Sync\\Nilo.exe");
    host.currentDirectory = temp.PathOf(u"Kasa\\Sync");
    files.CreateFolder(temp.PathOf(u"Kasa"));
    files.CreateFolder(host.currentDirectory);
    files.CreateFolder(Data());
    files.WriteFile(temp.PathOf(u"Kasa\\Ormanta.Exe"), "");
    files.WriteFile(Path(u"NiloOKC.ini"), "3\r\nKR5807491359\r\n1\r\n120\r\n0\r\n\r\n");
  }
  AppContext& ctx() { return form.Context(); }
  std::u16string Data() const { return temp.PathOf(u"Kasa\\Sync\\KASA1.kasiyer"); }
  std::u16string Path(const std::u16string& name) const { return Data() + u"\\" + name; }
  void Put(const std::u16string& name, const std::string& bytes) { files.WriteFile(Path(name), bytes); }
  bool Exists(const std::u16string& name) const { return files.ReadFile(Path(name)).has_value(); }
};

// A receipt the program had opened after receipt 40 of Z 6 and the register completed; the
// register is at Z 7 now, so its numbers cannot tell.
void LeaveAnUndecidedSale(PairedShell& s) {
  constexpr char kId[] = "KR5807491359";
  const int basket = OpenReceiptOfOneItem(s.device, kId);
  s.device.PaymentItem(kId, "NAKIT", 1, 5, basket);
  s.device.DestroyBasket(kId, basket);
  SaleRecord record;
  record.sale = SaleInFlight{u"s1.xml"};
  record.sale->handle = basket;
  record.sale->before = RegisterNumbers{6, 40};
  s.Put(u"s1.xml", SaleFixture("example.xml"));
  s.Put(kSaleRecordName, SaleRecordBytes(record));
}

TEST(MainFormQuestion, TheFirstActivationMinimisesOnlyWhenNoQuestionIsOpen) {
  for (const bool saleLeft : {false, true}) {
    SCOPED_TRACE(saleLeft ? "an undecided sale left by the run before" : "nothing left");
    PairedShell s;
    if (saleLeft) LeaveAnUndecidedSale(s);
    s.form.FormCreate();
    s.form.FormActivate();
    ASSERT_TRUE(s.ctx().flags.DeviceReady);
    EXPECT_EQ(s.ctx().Question.open, saleLeft);
    EXPECT_EQ(s.view.minimised, !saleLeft) << "a minimised owner hides the question on Windows";
    ASSERT_EQ(s.view.questions.size(), saleLeft ? 1u : 0u);
    if (saleLeft) {
      EXPECT_EQ(s.view.questions[0].zno, u"6");
      EXPECT_EQ(s.view.questions[0].receiptno, u"41");
    }
  }
}

enum class Where { Poll, XReport, ZReport, SectionTransfer, AfterPaired, BeforePaired };

struct GuardCase {
  const char* name;
  Where where;
  bool pollsAfter;  // a register that never paired has nothing to poll
};

// Throws from inside the handler at the chosen point, then runs it.
void ThrowInside(PairedShell& s, Where where) {
  const auto throwAtLog = [&s](const std::u16string& line) {
    s.view.onAppendLog = [line](const std::u16string& logged) {
      if (logged == line) throw std::runtime_error("log");
    };
  };
  switch (where) {
    case Where::Poll:
      s.files.throwOnStatus = true;
      NoteError(s.ctx(), u"değişti");  // the tick's end writes the status file
      return s.form.ListenFolderTimerTimer();
    case Where::XReport:
      throwAtLog(u"Günlük X Raporu yazdırılıyor...");
      return s.form.XRaporBtnClick();
    case Where::ZReport:
      throwAtLog(u"Günlük Z Raporu yazdırılıyor...");
      s.view.texts[Control::Edit4] = u"1234";
      return s.form.ZRaporBtnClick();
    case Where::SectionTransfer:
      s.view.texts[SectionNameEdit(1)] = u"GIDA";
      s.view.onMessageBox = [](const std::u16string&) { throw std::runtime_error("box"); };
      return s.form.DepartIletBtnClick();
    case Where::AfterPaired:
    case Where::BeforePaired:
      break;
  }
}

TEST(MainFormQuestion, AnErrorInsideAnOperationLeavesBusyClearAndThePollOn) {
  const GuardCase cases[] = {
      {"the poll's status file write", Where::Poll, true},
      {"the X report", Where::XReport, true},
      {"the Z report", Where::ZReport, true},
      {"the section transfer", Where::SectionTransfer, true},
      {"the read-out after the register paired", Where::AfterPaired, true},
      {"the pairing's wait", Where::BeforePaired, false},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.name);
    PairedShell s("zno = 7\nreceiptno = 40\nadmin_password = 1234\n");
    s.form.FormCreate();
    if (c.where == Where::AfterPaired) {
      s.view.onAppendLog = [](const std::u16string& line) {
        if (line.find(u"KDV") != std::u16string::npos) throw std::runtime_error("log");
      };
    } else if (c.where == Where::BeforePaired) {
      s.view.onWaitForMessages = [](int) { throw std::runtime_error("wait"); };
    }
    if (c.where == Where::AfterPaired || c.where == Where::BeforePaired) {
      EXPECT_ANY_THROW(s.form.FormActivate());
    } else {
      s.form.FormActivate();
      ASSERT_TRUE(s.ctx().flags.DeviceReady);
      ASSERT_TRUE(s.view.timerOn);
      EXPECT_ANY_THROW(ThrowInside(s, c.where));
    }
    s.view.onAppendLog = nullptr;
    s.view.onWaitForMessages = nullptr;
    s.view.onMessageBox = nullptr;
    s.files.throwOnStatus = false;
    EXPECT_FALSE(s.ctx().flags.Busy) << "the window could not close";
    EXPECT_EQ(s.view.timerOn, c.pollsAfter);
    EXPECT_EQ(s.ctx().flags.DeviceReady, c.pollsAfter);
    EXPECT_TRUE(s.host.exits.empty());
    if (!c.pollsAfter) {
      EXPECT_TRUE(s.view.IsEnabled(Control::BaglanBtn)) << "SYNC cannot be pressed again";
      continue;
    }
    // The till still sells.
    s.Put(u"s2.xml", SaleFixture("example.xml"));
    for (int tick = 0; tick < 3; ++tick) s.form.ListenFolderTimerTimer();
    EXPECT_TRUE(s.Exists(u"s2.done")) << "no sale after it";
    EXPECT_EQ(s.form.FormClose(), MainForm::CloseAction::Hide);
  }
}

TEST(MainFormQuestion, APollTimerTheSystemWouldNotStartIsSaidOnceAndTriedAgain) {
  PairedShell s;
  s.form.FormCreate();
  s.view.timerFails = true;
  s.form.FormActivate();
  const std::u16string failed =
      u"Satış dosyalarını tarayan zamanlayıcı başlatılamadı; yeniden denenecek. O zamana kadar satış dosyaları "
      u"yalnızca klasör değişikliğinde alınır.";
  s.form.XRaporBtnClick();
  s.form.StatusTimerTimer();
  EXPECT_EQ(std::count(s.view.log.begin(), s.view.log.end(), failed), 1);
  const auto status = s.files.ReadFile(s.Path(u"NiloOKC.status"));
  ASSERT_TRUE(status);
  EXPECT_EQ(KeyValueOf(*status, "SonHata", s.codePage), failed);

  s.view.timerFails = false;
  const std::size_t switches = s.view.timerSwitches.size();
  s.form.StatusTimerTimer();
  EXPECT_EQ(s.view.timerSwitches.size(), switches + 1);
  EXPECT_TRUE(s.view.timerOn);
  EXPECT_EQ(s.view.log.back(), u"Satış dosyalarını tarayan zamanlayıcı yeniden çalışıyor.");
  s.form.StatusTimerTimer();
  EXPECT_EQ(s.view.timerSwitches.size(), switches + 1) << "tried again while it runs";
}

}  // namespace
