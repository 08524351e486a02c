#include <gtest/gtest.h>

#include "fakes/MemoryFileSystem.h"
#include "shell/HostDetection.h"
#include "shell/StartupRules.h"

namespace {

TEST(StartupRules, HostFolderRemovesEveryOccurrenceOfTheLastComponent) {
  const struct {
    std::u16string currentDirectory, hostFolder;
  } cases[] = {
      {u"C:\\Kasa\\Sync", u"C:\\Kasa\\"},
      {u"C:\\Kasa\\Sync\\", u"C:\\Kasa\\"},
      {u"C:\\", u"C:\\"},
      {u"C:\\Sync2\\Sync", u"C:\\2\\"},
      {u"C:\\Kasa\\SYNC\\sync", u"C:\\Kasa\\\\"},
      {u"D:\\Mağaza\\Nilo", u"D:\\Mağaza\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HostFolderOf(c.currentDirectory), c.hostFolder);
  }
}

TEST(StartupRules, HostProgramDecidesTheLogo) {
  const struct {
    std::vector<std::u16string> present;
    std::optional<int> logo;
  } cases[] = {
      {{}, std::nullopt},
      {{u"Pirvel.Exe"}, 1},
      {{u"Dexano.Exe"}, 1},
      {{u"Kumrel.Exe"}, 0},
      {{u"Ormanta.Exe", u"Dexano.Exe"}, 0},
      {{u"Other.Exe"}, std::nullopt},
  };
  for (const auto& c : cases) {
    MemoryFileSystem fs;
    for (const auto& name : c.present) fs.Put(u"C:\\Kasa\\" + name, "");
    EXPECT_EQ(DetectHostLogo(fs, u"C:\\Kasa\\"), c.logo);
  }
}

TEST(StartupRules, RestartTargetDependsOnlyOnTheUpperCasedExeName) {
  const struct {
    std::u16string exe, target;
  } cases[] = {
      {u"C:\\Kasa\\Sync\\velto-nilo.exe", u"C:\\Kasa\\Sync\\Velto-Nilo.Exe"},
      {u"C:\\Kasa\\Sync\\VELTO-Nilo.EXE", u"C:\\Kasa\\Sync\\Velto-Nilo.Exe"},
      {u"C:\\Kasa\\Sync\\Nilo.exe", u"C:\\Kasa\\Sync\\Nilo.Exe"},
      {u"C:\\Kasa\\Sync\\Nilo2.exe", u"C:\\Kasa\\Sync\\Nilo.Exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(RestartTargetFor(c.exe), c.target);
}

TEST(StartupRules, DataFolderJoinsComputerAndUserName) {
  EXPECT_EQ(DataFolderFor(u"C:\\Kasa\\Sync\\Nilo.exe", u"KASA1", u"ayse"),
            u"C:\\Kasa\\Sync\\KASA1.ayse");
  EXPECT_EQ(DataFolderFor(u"C:\\Kasa\\Sync\\Nilo.exe", u"", u""), u"C:\\Kasa\\Sync\\.");
}

TEST(StartupRules, LogFileNamePadsAndCutsEachField) {
  EXPECT_EQ(LogFileName({2026, 3, 7, 9, 5, 3, 42}), u"20260307-090503042.log");
  EXPECT_EQ(LogFileName({12026, 12, 31, 23, 59, 59, 999}), u"20261231-235959999.log");
}

// Broad groups that may write into the data folder are named as a Turkish Windows shows them.
TEST(StartupRules, BroadGroupsThatMayWriteIntoTheDataFolderAreNamed) {
  const std::u16string folder = u"C:\\Kasa\\Sync\\KASA1.kasiyer";
  const std::u16string end =
      u". Oraya satış dosyası bırakan herkes gerçek mali fiş yazdırabilir. Klasörün Özellikler > Güvenlik "
      u"sekmesinden bu grupların yazma iznini kaldırın; yalnızca kasiyer, satış programının hesabı, SYSTEM ve "
      u"Administrators kalsın: C:\\Kasa\\Sync\\KASA1.kasiyer";
  const std::u16string start = u"Dikkat: veri klasörüne başka kullanıcılar da yazabiliyor: ";
  EXPECT_EQ(OpenFolderWarning({}, folder), std::nullopt);
  EXPECT_EQ(OpenFolderWarning({u"Authenticated Users"}, folder),
            start + u"Kimliği Doğrulanmış Kullanıcılar (Authenticated Users)" + end);
  EXPECT_EQ(OpenFolderWarning({u"Everyone", u"Users"}, folder),
            start + u"Herkes (Everyone), Kullanıcılar (Users)" + end);
}

// A power cut leaves the data folder's files whole only on a local NTFS (or ReFS) volume.
TEST(StartupRules, ADataFolderOffTheTillsNtfsDiskIsNamed) {
  const std::u16string folder = u"E:\\Sync\\KASA1.kasiyer";
  const struct {
    VolumeKind volume;
    std::optional<std::u16string> warning;
  } cases[] = {
      {{u"NTFS", false}, std::nullopt},
      {{u"ntfs", false}, std::nullopt},
      {{u"ReFS", false}, std::nullopt},
      {{u"", false}, std::nullopt},  // the system did not say: nothing on a guess
      {{u"FAT32", false},
       u"Dikkat: veri klasörü NTFS olmayan bir diskte (FAT32); elektrik kesintisinde satış kaydı ve cevap "
       u"dosyaları bozulabilir. Veri klasörünü kasanın NTFS diskine alın: E:\\Sync\\KASA1.kasiyer"},
      {{u"exFAT", false},
       u"Dikkat: veri klasörü NTFS olmayan bir diskte (exFAT); elektrik kesintisinde satış kaydı ve cevap "
       u"dosyaları bozulabilir. Veri klasörünü kasanın NTFS diskine alın: E:\\Sync\\KASA1.kasiyer"},
      {{u"NTFS", true},
       u"Dikkat: veri klasörü bir ağ paylaşımında; elektrik kesintisinde satış kaydı ve cevap dosyaları "
       u"bozulabilir. Veri klasörünü kasanın NTFS diskine alın: E:\\Sync\\KASA1.kasiyer"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VolumeWarning(c.volume, folder), c.warning) << (c.warning ? "" : "warned about a sound disk");
  }
}

}  // namespace
