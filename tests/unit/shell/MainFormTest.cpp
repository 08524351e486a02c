#include <gtest/gtest.h>

#include <algorithm>

#include "common/Utf.h"
#include "fakes/ShellHarness.h"
#include "shell/ShellTexts.h"

namespace {

const std::u16string kDataFolder = Shell::kData;

TEST(MainForm, StartsWithTheNormalCaptionVersionAndCreatedDataFolder) {
  Shell s;
  s.form.FormCreate();
  EXPECT_EQ(s.view.caption, shell_text::kCaptionNormal);
  EXPECT_EQ(s.view.Text(Control::VerLbl), u"Ver. 1.0.0.7");
  EXPECT_EQ(s.view.Text(Control::BaglanBtn), u"ÖKC\rSYNC");
  EXPECT_TRUE(s.files.FolderExists(kDataFolder));
  EXPECT_EQ(s.view.hostLogo, 0);
  EXPECT_EQ(s.view.Text(Control::Edit5), u"120");
  EXPECT_TRUE(s.host.exits.empty());
}

// Every start's first kept line says what runs: the program, the register library beside it,
// Windows, the code page and the decimal separator; a library without a version says so.
TEST(MainForm, EveryStartHeadsTheKeptLogWithWhatIsRunning) {
  struct Case {
    bool libraryVersioned;
    const char* line;
  };
  const Case cases[] = {
      {true, "Başlangıç: Nilo ÖKC Sync 1.0.0.7 x64, libArExternalEasy.dll 2.3.0.14, Windows 10.0.19045, "
             "ANSI kod sayfası 1254, ondalık ayırıcı ','"},
      {false, "Başlangıç: Nilo ÖKC Sync 1.0.0.7 x64, libArExternalEasy.dll (sürüm bilgisi yok ya da dosya yok), "
              "Windows 10.0.19045, ANSI kod sayfası 1254, ondalık ayırıcı ','"},
  };
  for (const Case& c : cases) {
    Shell s;
    s.clock.SetLocal({2026, 3, 7, 9, 5, 3, 42});
    if (c.libraryVersioned) s.host.fileVersions[u"C:\\Kasa\\Sync\\libArExternalEasy.dll"] = u"2.3.0.14";
    s.form.FormCreate();
    const auto kept = s.files.Get(kDataFolder + u"\\Loglar\\NiloOKC-20260307.log");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->substr(0, kept->find("\r\n")), std::string("2026-03-07 09:05:03.042 ") + c.line);
    EXPECT_EQ(std::count(s.view.log.begin(), s.view.log.end(), Utf8ToUtf16(c.line)), 0) << "shown in the window";
  }
}

TEST(MainForm, AChangeInTheDataFolderIsAnEarlyTickOnlyWhileThePollRuns) {
  Shell s;
  s.form.FormCreate();
  EXPECT_EQ(s.watch.watched, kDataFolder);
  const int asked = s.watch.questions;
  s.form.DataFolderChanged();  // not paired yet: the poll is off
  EXPECT_EQ(s.watch.questions, asked);
  s.view.SetTimer(true);
  s.form.Context().flags.Busy = true;
  s.form.DataFolderChanged();
  EXPECT_EQ(s.watch.questions, asked);
  s.form.Context().flags.Busy = false;
  s.form.DataFolderChanged();
  EXPECT_EQ(s.watch.questions, asked + 1) << "the change was not looked at";
  EXPECT_EQ(s.view.timerSwitches, (std::vector<bool>{true, false, true}));
}

TEST(MainForm, EndsSilentlyOrWithTheMessageWhenItMustNotRun) {
  {
    Shell s;
    s.host.windows.insert(shell_text::kCaptionNormal);
    s.form.FormCreate();
    EXPECT_EQ(s.host.exits, std::vector<int>{0});
    EXPECT_TRUE(s.view.messages.empty());
  }
  {
    Shell s;
    s.host.instanceFree = false;  // a twin started in the same moment
    s.form.FormCreate();
    EXPECT_EQ(s.host.exits, std::vector<int>{0});
  }
  {
    Shell s;
    s.files.DeleteFile(u"C:\\Kasa\\Ormanta.Exe");
    s.form.FormCreate();
    EXPECT_EQ(s.view.messages, std::vector<std::u16string>{u"Yüklü Velto Uygulaması Bulunamadı"});
    EXPECT_EQ(s.host.exits, std::vector<int>{0});
    EXPECT_FALSE(s.files.FolderExists(kDataFolder));
  }
}

// The data folder is the exe folder + COMPUTERNAME.USERNAME: a name that leads elsewhere, or a
// folder that cannot be made, ends the start with the reason, before anything is read or written.
TEST(MainForm, ADataFolderNameThatLeadsElsewhereOrAFolderThatCannotBeMadeEndsTheStart) {
  const std::u16string refused = u"Veri klasörünün adı bilgisayar adı ve kullanıcı adından oluşur; bu adlarda \\, /, : "
                                 u"ya da .. bulunamaz. Program kapatılıyor. Ad: ";
  const struct {
    const char* name;
    std::u16string computer;
    std::u16string user;
    bool unwritable;
    std::u16string error;  // empty: the start goes on
  } cases[] = {
      {"plain names", u"KASA1", u"ayşe", false, u""},
      {"dots inside a name", u"KASA.1", u"a.yilmaz", false, u""},
      {"backslash", u"KASA1", u"..\\..\\Windows", false, refused + u"KASA1...\\..\\Windows"},
      {"slash", u"KASA/1", u"ayse", false, refused + u"KASA/1.ayse"},
      {"colon", u"KASA1", u"C:x", false, refused + u"KASA1.C:x"},
      {"two dots", u"KASA1", u"..", false, refused + u"KASA1..."},
      {"folder cannot be made", u"KASA1", u"ayse", true,
       u"Veri klasörü oluşturulamadı; program kapatılıyor: C:\\Kasa\\Sync\\KASA1.ayse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shell s;
    s.host.computerName = c.computer;
    s.host.userName = c.user;
    const std::u16string folder = u"C:\\Kasa\\Sync\\" + c.computer + u"." + c.user;
    if (c.unwritable) s.files.SetUnwritable(folder);
    s.form.FormCreate();
    if (c.error.empty()) {
      EXPECT_TRUE(s.view.errors.empty());
      EXPECT_TRUE(s.host.exits.empty());
      EXPECT_TRUE(s.files.FolderExists(folder));
      continue;
    }
    EXPECT_EQ(s.view.errors, std::vector<std::u16string>{c.error});
    EXPECT_EQ(s.host.exits, std::vector<int>{1});
    EXPECT_EQ(s.watch.watched, u"") << "went on without its data folder";
  }
}

TEST(MainForm, ARestartingInstanceIsAskedToExitFirst) {
  Shell s;
  s.host.windows.insert(shell_text::kCaptionRestarting);
  s.form.FormCreate();
  EXPECT_EQ(s.host.exitRequestsSent,
            std::vector<std::u16string>{shell_text::kCaptionRestarting});
  EXPECT_TRUE(s.host.exits.empty());
}

TEST(MainForm, OnlyTheExactExitRequestClosesAndBusyRefusesTheClose) {
  Shell s;
  s.form.FormCreate();
  EXPECT_FALSE(s.form.WndProc(2023, 0, 0));
  EXPECT_EQ(s.form.FormClose(), MainForm::CloseAction::Hide);
  EXPECT_TRUE(s.form.WndProc(2023, 999999, 999999));
  s.form.Context().flags.Busy = true;
  EXPECT_EQ(s.form.FormClose(), MainForm::CloseAction::None);
  s.form.Context().flags.Busy = false;
  EXPECT_EQ(s.form.FormClose(), MainForm::CloseAction::Free);
  const auto ini = s.files.Get(kDataFolder + u"\\NiloOKC.ini");
  ASSERT_TRUE(ini);
  EXPECT_EQ(*ini, "\r\n\r\n1\r\n120\r\n0\r\n\r\n");
}

TEST(MainForm, FirstActivationPairsOnceAndSyncThenRestarts) {
  Shell s;
  s.form.FormCreate();
  int nested = 0;
  s.view.onProcessMessages = [&] {
    if (nested++ == 0) s.form.FormActivate();  // the window regains focus during pairing
  };
  s.form.FormActivate();
  s.form.FormActivate();
  EXPECT_EQ(std::count(s.view.log.begin(), s.view.log.end(), u"Cihazla eşleşme başlatıldı..."), 1);
  EXPECT_FALSE(s.view.minimised);  // no library: pairing failed
  EXPECT_TRUE(s.host.launched.empty());
  s.form.BaglanBtnClick();
  EXPECT_EQ(s.host.launched, std::vector<std::u16string>{u"C:\\Kasa\\Sync\\Nilo.Exe"});
  EXPECT_EQ(s.view.caption, shell_text::kCaptionRestarting);
  EXPECT_FALSE(s.view.windowEnabled);
}

TEST(MainForm, PagesStayLockedUntilPairedAndTheLogSavesToADatedFile) {
  Shell s;
  s.form.FormCreate();
  s.view.page = 3;
  s.form.PageControl1Change(3);
  EXPECT_EQ(s.view.page, 0);
  s.view.log = {u"Şube açıldı", u""};
  s.clock.SetLocal({2026, 3, 7, 9, 5, 3, 42});
  s.form.LogKaydetBtnClick();
  const std::u16string path = kDataFolder + u"\\20260307-090503042.log";
  EXPECT_EQ(s.files.Get(path).value_or(""), "\xDE" "ube a\xE7\xFDld\xFD\r\n\r\n");
  EXPECT_EQ(s.view.messages.back(), u"Log bilgisi kaydedildı. " + path);
  EXPECT_TRUE(s.view.log.empty());

  s.view.log = {u"kalsın"};
  s.files.SetUnwritable(kDataFolder + u"\\20260307-090503042.log");
  s.form.LogKaydetBtnClick();
  EXPECT_EQ(s.view.messages.back(), u"Log bilgisi kaydı yapılamadı...");
  EXPECT_EQ(s.view.log.size(), 1u);
}

TEST(MainForm, AnExitWhoseSettingsCannotBeSavedIsReportedAndStillEnds) {
  Shell s;
  s.form.FormCreate();
  s.files.SetUnwritable(kDataFolder + u"\\NiloOKC.ini");
  s.form.k1Click();
  EXPECT_EQ(s.view.closeRequests, 1);
  EXPECT_EQ(s.form.FormClose(), MainForm::CloseAction::Free);
  ASSERT_EQ(s.view.errors.size(), 1u);
  EXPECT_EQ(s.view.errors[0], u"Ayarlar kaydedilemedi: " + kDataFolder + u"\\NiloOKC.ini");
}

TEST(MainForm, AnUnreadableSettingsFileStartsWithTheDefaultsAndSaysSo) {
  Shell s;
  s.files.AddFolder(kDataFolder);
  s.files.Put(kDataFolder + u"\\NiloOKC.ini", "5\r\nX\r\n0\r\n300\r\n1\r\n\r\n");
  s.files.SetUnreadable(kDataFolder + u"\\NiloOKC.ini");
  s.form.FormCreate();
  EXPECT_EQ(s.view.Text(Control::CommPortEdit), u"");
  EXPECT_EQ(s.view.Text(Control::Edit5), u"120");
  ASSERT_FALSE(s.view.log.empty());
  EXPECT_EQ(s.view.log[0].rfind(u"Ayar dosyası okunamadı", 0), 0u);
}

// A file another program held at start, or one a power cut left short, keeps its bytes through
// every save the operator did not ask for; a setting changed or applied in the window is saved.
TEST(MainForm, AnUnreadSettingsFileIsOnlyReplacedByTheOperatorsChange) {
  struct Unread {
    const char* name;
    std::string bytes;
    bool held;  // by another program
    std::u16string refusal;  // the log line after the first, when a value was refused
  };
  const Unread unread[] = {
      {"held by another program", "5\r\nX\r\n0\r\n300\r\n1\r\n\r\n", true},
      {"cut to five lines", "5\r\nX\r\n0\r\n300\r\n1\r\n", false},
      {"cut in its second line", "5\r\nX", false},
      {"filled with NUL bytes", std::string(24, '\0'), false},
      {"a port of four digits", "1234\r\nX\r\n0\r\n300\r\n1\r\n\r\n", false,
       u"Ayar dosyasındaki bağlantı portu geçersiz: en çok 3 rakam olmalı."},
      {"a port that names a path", "1\\..\\..\\PIPE\\x\r\nX\r\n0\r\n300\r\n1\r\n\r\n", false,
       u"Ayar dosyasındaki bağlantı portu geçersiz: en çok 3 rakam olmalı."},
      {"a device id of 13 characters", "5\r\nKR58074913590\r\n0\r\n300\r\n1\r\n\r\n", false,
       u"Ayar dosyasındaki ÖKC cihazı ID numarası 12 karakterden uzun."},
  };
  struct Case {
    const char* name;
    void (*act)(Shell&);
    bool written;
  };
  const Case cases[] = {
      {"exit request", [](Shell& s) { s.form.WndProc(2023, 999999, 999999); }, false},
      {"restart by SYNC", [](Shell& s) { s.form.BaglanBtnClick(); s.form.BaglanBtnClick(); }, false},
      {"port typed, then exit",
       [](Shell& s) {
         s.view.SetText(Control::CommPortEdit, u"4");
         s.form.WndProc(2023, 999999, 999999);
       },
       true},
      {"balloons switched off, then exit",
       [](Shell& s) {
         s.view.SetChecked(Control::ShowProccMsg, false);
         s.form.WndProc(2023, 999999, 999999);
       },
       true},
      {"layout chosen", [](Shell& s) { s.view.SetSelectedIndex(Control::ComboBox1, 1), s.form.ComboBox1Change(); }, true},
      {"apply", [](Shell& s) { s.form.UygulaBtnClick(); }, true},
  };
  for (const Unread& u : unread) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(u.name) + ", " + c.name);
      Shell s;
      const std::u16string path = kDataFolder + u"\\NiloOKC.ini";
      s.files.AddFolder(kDataFolder);
      s.files.Put(path, u.bytes);
      if (u.held) s.files.SetUnreadable(path);
      s.form.FormCreate();
      EXPECT_EQ(s.view.log.at(0), u"Ayar dosyası okunamadı; varsayılan ayarlar kullanılıyor: " + path);
      if (!u.refusal.empty()) EXPECT_EQ(s.view.log.at(1), u.refusal);
      EXPECT_EQ(s.view.Text(Control::CommPortEdit), u"");
      c.act(s);
      if (s.view.closeRequests > 0) s.form.FormClose();
      EXPECT_EQ(s.files.Get(path) != u.bytes, c.written) << *s.files.Get(path);
      EXPECT_TRUE(s.view.errors.empty());
    }
  }
}

// Said once at start, in the log and the status file.
TEST(MainForm, ADataFolderOnAUsbStickIsNamedAtStart) {
  Shell s;
  s.files.volume = {u"FAT32", false};
  s.form.FormCreate();
  const auto said = std::count_if(s.view.log.begin(), s.view.log.end(), [](const std::u16string& line) {
    return line.starts_with(u"Dikkat: veri klasörü NTFS olmayan bir diskte (FAT32)");
  });
  EXPECT_EQ(said, 1);
  EXPECT_EQ(s.Status("SonHata").rfind(u"Dikkat: veri klasörü NTFS olmayan", 0), 0u) << Utf16ToUtf8(s.Status("SonHata"));
}

// A data folder the program makes is the cashier's alone; one that exists and lets broad groups
// write is named once, in the log and the status file. Nothing is changed on its own.
TEST(MainForm, ADataFolderItMakesIsTheCashiersAndOneOpenToOthersIsNamed) {
  const std::u16string open = u"Dikkat: veri klasörüne başka kullanıcılar da yazabiliyor: Herkes (Everyone), "
                              u"Kullanıcılar (Users).";
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "the folder was there" : "the folder is made");
    Shell s;
    if (existed) {
      s.files.AddFolder(kDataFolder);
      s.files.broadWriters[kDataFolder] = {u"Everyone", u"Users"};
    }
    s.form.FormCreate();
    EXPECT_EQ(s.files.privateFolders.count(kDataFolder), existed ? 0u : 1u);
    const auto said = std::count_if(s.view.log.begin(), s.view.log.end(), [&](const std::u16string& line) {
      return line.starts_with(open) && line.ends_with(u": " + kDataFolder);
    });
    EXPECT_EQ(said, existed ? 1 : 0);
    if (existed) EXPECT_EQ(s.Status("SonHata").rfind(open, 0), 0u) << Utf16ToUtf8(s.Status("SonHata"));
  }
}

// Every write of the settings file is a moment a power cut could catch: a start, a pairing and
// an exit that change nothing leave it alone.
TEST(MainForm, TheSettingsFileIsWrittenOnlyWhenItsBytesChange) {
  Shell s;
  const std::u16string path = kDataFolder + u"\\NiloOKC.ini";
  s.files.AddFolder(kDataFolder);
  s.files.Put(path, "5\r\nX\r\n0\r\n120\r\n1\r\n\r\n");
  s.form.FormCreate();
  s.form.FormActivate();  // pairs (and fails: no library)
  s.form.WndProc(2023, 999999, 999999);
  s.form.FormClose();
  EXPECT_EQ(s.files.WritesTo(path), 0);
  s.view.SetText(Control::CommPortEdit, u"6");
  s.form.ComboBox1Change();
  EXPECT_EQ(s.files.Get(path), "6\r\nX\r\n0\r\n120\r\n1\r\n\r\n");
}

}  // namespace

namespace {

// What the last run left, settled at start before any pairing: answers owed are written, the
// sale files it never sent are answered .fail, the sale it left on the register waits.
TEST(MainForm, TheRecordLoadedAtStartIsSettledAsFarAsNoRegisterIsNeeded) {
  Shell s;
  const std::u16string folder = kDataFolder + u"\\";
  s.files.AddFolder(kDataFolder);
  s.files.Put(folder + u"NiloOKC.inflight",
              "sale\ts1.xml\r\nnumbers\t3\t7\t40\r\ndone\ts0.xml\t7\t39\r\n");
  s.files.Put(folder + u"s0.xml", "<sale0/>");
  s.files.Put(folder + u"s1.xml", "<sale1/>");
  s.files.Put(folder + u"s2.xml", "<sale2/>");
  s.form.FormCreate();
  EXPECT_EQ(s.files.Get(folder + u"s0.done"),
            "ZNo=7\r\nFNo=39\r\nYazd\xFDrma i\xFElemi ba\xFE" "ar\xFDl\xFD...\r\n");
  EXPECT_FALSE(s.files.FileExists(folder + u"s0.xml"));
  EXPECT_EQ(s.files.Get(folder + u"s2.fail"), "<sale2/>");
  EXPECT_FALSE(s.files.FileExists(folder + u"s2.xml"));
  const auto& log = s.view.log;
  EXPECT_NE(std::find(log.begin(), log.end(),
                      u"s2.xml program başlamadan önce bırakılmış, ÖKC'ye gönderilmedi; .fail ile cevaplanıyor..."),
            log.end());
  // The sale on the register is left for the register to decide, once paired.
  EXPECT_TRUE(s.files.FileExists(folder + u"s1.xml"));
  EXPECT_FALSE(s.files.FileExists(folder + u"s1.fail") || s.files.FileExists(folder + u"s1.done"));
  // A record of the old form is read once and written anew in the new one.
  EXPECT_TRUE(s.files.Get(folder + u"NiloOKC.inflight")
                  .value_or("")
                  .starts_with("nilo-inflight\t2\r\nsale\ts1.xml\r\nnumbers\t3\t7\t40\r\ncrc32\t"));
  const AppContext& ctx = s.form.Context();
  ASSERT_TRUE(ctx.InFlight.sale);
  EXPECT_TRUE(ctx.InFlight.sale->fromEarlierRun);
  EXPECT_TRUE(ctx.Seen.Contains(u"s1.xml"));
  EXPECT_FALSE(ctx.Seen.Contains(u"s2.xml")) << "a name stays blocked after its file is gone";
}

}  // namespace
