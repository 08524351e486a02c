// The operation log kept on disk: one file a day under Loglar, every window line with its time,
// files older than 90 days removed at start, and a file that cannot be written said once.
#include <gtest/gtest.h>

#include "app/outside/KeptLog.h"
#include "app/outside/KeptLogView.h"
#include "common/Utf.h"
#include "fakes/CrashFileSystem.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeView.h"
#include "fakes/MemoryFileSystem.h"

namespace {

const std::u16string kData = u"C:\\Kasa\\Sync\\KASA1.kasiyer";
const std::u16string kLogs = kData + u"\\Loglar";
const std::u16string kStart = u"Başlangıç: test";
const std::string kStartBytes = Utf16ToUtf8(kStart) + "\r\n";

struct Kept {
  FakeView window;
  MemoryFileSystem files;
  FakeClock clock;
  KeptLogView view{window, files, clock};
  Kept() {
    files.AddFolder(kData);
    clock.SetLocal({2026, 3, 7, 9, 5, 3, 42});
  }
};

TEST(KeptLog, NamesCarryTheDayAndOnlyOurOwnNamesAreReadAsDays) {
  EXPECT_EQ(KeptLogName({2026, 3, 7, 23, 59, 59, 999}), u"NiloOKC-20260307.log");
  struct Case {
    const char16_t* name;
    bool ours;
    long day;
  };
  const Case cases[] = {
      {u"NiloOKC-19700101.log", true, 0},
      {u"NiloOKC-20240229.log", true, DayNumber(2024, 2, 29)},
      {u"NiloOKC-2026037.log", false, 0},
      {u"NiloOKC-2026030x.log", false, 0},
      {u"NiloOKC-20261301.log", false, 0},
      {u"NiloOKC-20260307.log.bak", false, 0},
      {u"niloOKC-20260307.log", false, 0},
      {u"20260307-090503042.log", false, 0},
  };
  for (const Case& c : cases) {
    long day = -1;
    EXPECT_EQ(KeptLogDay(c.name, &day), c.ours) << std::string(c.name, c.name + 20);
    if (c.ours) EXPECT_EQ(day, c.day);
  }
  EXPECT_EQ(DayNumber(2026, 3, 7) - DayNumber(2025, 12, 7), 90);
}

// The start line heads the day's lines of this start, stamped as the first line it heads, and
// is never shown in the window.
TEST(KeptLog, EveryWindowLineIsKeptWithItsTimeAlsoThoseBeforeTheFolderWasKnown) {
  Kept k;
  k.view.AppendLog(u"Sürüm okunamadı");
  k.clock.SetLocal({2026, 3, 7, 9, 5, 4, 0});
  k.view.OpenKeptLog(kData, kStart);
  k.view.AppendLog(u"s1.xml açılıyor...");
  k.view.AppendLog(u"");
  k.clock.SetLocal({2026, 3, 8, 0, 0, 1, 5});  // past midnight: the next day's file
  k.view.AppendLog(u"ARA TOPLAM 30,50");
  k.view.ClearLog();  // the window's button leaves the kept file alone
  EXPECT_TRUE(k.files.FolderExists(kLogs));
  EXPECT_EQ(k.files.Get(kLogs + u"\\NiloOKC-20260307.log").value_or("<missing>"),
            "2026-03-07 09:05:03.042 " + kStartBytes +
            "2026-03-07 09:05:03.042 S\xC3\xBCr\xC3\xBCm okunamad\xC4\xB1\r\n"
            "2026-03-07 09:05:04.000 s1.xml a\xC3\xA7\xC4\xB1l\xC4\xB1yor...\r\n"
            "2026-03-07 09:05:04.000 \r\n");
  EXPECT_EQ(k.files.Get(kLogs + u"\\NiloOKC-20260308.log").value_or("<missing>"),
            "2026-03-08 00:00:01.005 ARA TOPLAM 30,50\r\n");
  EXPECT_TRUE(k.window.log.empty());
}

TEST(KeptLog, FilesOlderThanNinetyDaysGoAtStartAndNothingElse) {
  Kept k;
  const std::u16string kept[] = {u"NiloOKC-20260307.log", u"NiloOKC-20251207.log", u"NiloOKC-20260401.log",
                                 u"NiloOKC-eski.log", u"notlar.txt"};
  const std::u16string removed[] = {u"NiloOKC-20251206.log", u"NiloOKC-20200101.log"};
  for (const auto& name : kept) k.files.Put(kLogs + u"\\" + name, "x");
  for (const auto& name : removed) k.files.Put(kLogs + u"\\" + name, "x");
  k.files.AddFolder(kLogs);
  k.view.OpenKeptLog(kData, kStart);
  for (const auto& name : kept) EXPECT_TRUE(k.files.FileExists(kLogs + u"\\" + name));
  for (const auto& name : removed) EXPECT_FALSE(k.files.FileExists(kLogs + u"\\" + name));
}

TEST(KeptLog, AFileThatCannotBeWrittenIsSaidOnceInTheWindowAndAgainOnlyAfterItRecovered) {
  Kept k;
  const std::u16string path = kLogs + u"\\NiloOKC-20260307.log";
  const std::u16string notice = u"İşlem logu dosyaya yazılamadı (satışlar bundan etkilenmez): " + path;
  k.files.SetUnwritable(path);
  k.view.AppendLog(u"önce");
  k.view.OpenKeptLog(kData, kStart);
  k.view.AppendLog(u"bir");
  k.view.AppendLog(u"iki");
  EXPECT_EQ(k.window.log, (std::vector<std::u16string>{u"önce", notice, u"bir", u"iki"}));

  k.clock.SetLocal({2026, 3, 8, 0, 0, 0, 0});  // a new day's file can be written
  k.view.AppendLog(u"üç");
  k.clock.SetLocal({2026, 3, 7, 23, 0, 0, 0});
  k.view.AppendLog(u"dört");
  EXPECT_EQ(k.window.log.back(), notice);
  EXPECT_EQ(std::count(k.window.log.begin(), k.window.log.end(), notice), 2);
}

// A line is appended without waiting for the disk; a decision's lines are on the disk before the
// answer that follows from them, so a power cut right after that answer cannot lose its reason.
TEST(KeptLog, LinesKeptOnDiskBeforeADecisionSurviveAPowerCut) {
  PowerLine line;
  CrashFileSystem files(line, {}, {kData});
  FakeView window;
  FakeClock clock;
  clock.SetLocal({2026, 3, 7, 9, 5, 3, 42});
  KeptLogView view(window, files, clock);
  view.OpenKeptLog(kData, kStart);
  const std::u16string path = kLogs + u"\\NiloOKC-20260307.log";
  view.AppendLog(u"Karar ÖKC'nin: fiş çıkmadı");
  const auto cut = [&] { return files.Survivors(CrashFileSystem::Names::Committed, CrashFileSystem::Bytes::LastFlushed); };
  EXPECT_EQ(cut().count(path), 0u) << "kept although never flushed";
  view.KeepLogOnDisk();
  view.AppendLog(u"sonraki satır");
  const auto kept = cut();
  ASSERT_EQ(kept.count(path), 1u);
  EXPECT_EQ(kept.at(path), "2026-03-07 09:05:03.042 " + kStartBytes + "2026-03-07 09:05:03.042 Karar \xC3\x96KC'nin: fi\xC5\x9F \xC3\xA7\xC4\xB1kmad\xC4\xB1\r\n");
}

}  // namespace
