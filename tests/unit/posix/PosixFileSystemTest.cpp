#include "posix/PosixFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Utf.h"
#include "fakes/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class PosixFileSystemTest : public testing::Test {
 protected:
  void Touch(const std::string& name, const std::string& bytes = "") {
    std::ofstream(dir.NativePath() + "/" + name, std::ios::binary) << bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.NativePath())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder dir;
  PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, WritesAndReadsBytesThroughWindowsStylePaths) {
  const std::u16string path = dir.PathOf(u"Şube.ini");
  ASSERT_TRUE(files.WriteFile(path, std::string("a\0\xFF\r\n", 5)));
  EXPECT_EQ(files.ReadFile(path), std::string("a\0\xFF\r\n", 5));
  EXPECT_TRUE(fs::exists(dir.NativePath() + "/\xC5\x9E" "ube.ini"));

  ASSERT_TRUE(files.WriteFile(path, "short"));
  EXPECT_EQ(files.ReadFile(path), "short");
  ASSERT_TRUE(files.WriteFile(path, ""));
  EXPECT_EQ(files.ReadFile(path), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"\xC5\x9E" "ube.ini"});  // no temporary left
}

TEST_F(PosixFileSystemTest, AFailedWriteReportsFalseAndLeavesNothingBehind) {
  fs::create_directory(dir.NativePath() + "/sub");
  EXPECT_FALSE(files.WriteFile(dir.PathOf(u"sub"), "x"));  // a folder is in the way
  EXPECT_FALSE(files.WriteFile(dir.PathOf(u"missing\\a.txt"), "x"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(dir.NativePath() + "/sub"));
}

TEST_F(PosixFileSystemTest, ReadingAFolderOrAMissingFileGivesNothing) {
  fs::create_directory(dir.NativePath() + "/sub");
  EXPECT_EQ(files.ReadFile(dir.PathOf(u"sub")), std::nullopt);
  EXPECT_EQ(files.ReadFile(dir.PathOf(u"none.ini")), std::nullopt);
}

// A folder gone on the way (a drive whose letter went away) says nothing about the names in it.
TEST_F(PosixFileSystemTest, OnlyAMissingFileIsNotThereAndAMissingFolderIsNeverAnEmptyOne) {
  fs::create_directory(dir.NativePath() + "/data");
  Touch("data/s1.xml", "x");
  const struct {
    const char* step;
    const char* folderNow;  // where data is, relative to dir; nullptr: gone
    Presence s1, none;
    bool listed;
  } cases[] = {
      {"there", "data", Presence::There, Presence::NotThere, true},
      {"renamed away", "aside", Presence::CannotTell, Presence::CannotTell, false},
      {"back", "data", Presence::There, Presence::NotThere, true},
      {"deleted", nullptr, Presence::CannotTell, Presence::CannotTell, false},
  };
  std::string where = "data";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    if (!c.folderNow) {
      fs::remove_all(dir.NativePath() + "/" + where);
    } else if (where != c.folderNow) {
      fs::rename(dir.NativePath() + "/" + where, dir.NativePath() + "/" + c.folderNow);
    }
    where = c.folderNow ? c.folderNow : "";
    const FileProbe s1 = files.ProbeFile(dir.PathOf(u"data\\s1.xml"));
    EXPECT_EQ(s1.presence, c.s1);
    EXPECT_EQ(files.ProbeFile(dir.PathOf(u"data\\none.xml")).presence, c.none);
    if (s1.presence == Presence::CannotTell) EXPECT_FALSE(s1.reason.empty());
    const FileListing listing = files.ListFilesChecked(dir.PathOf(u"data"), u"*.xml");
    EXPECT_EQ(listing.complete, c.listed);
    EXPECT_EQ(listing.names, c.listed ? std::vector<std::u16string>{u"s1.xml"} : std::vector<std::u16string>{});
    if (!c.listed) EXPECT_FALSE(listing.reason.empty());
  }
  // A folder holding no match is complete and empty.
  fs::create_directory(dir.NativePath() + "/empty");
  const FileListing empty = files.ListFilesChecked(dir.PathOf(u"empty"), u"*.xml");
  EXPECT_TRUE(empty.complete);
  EXPECT_TRUE(empty.names.empty());
}

TEST_F(PosixFileSystemTest, TellsFilesFromFoldersAndCreatesOneLevelOnly) {
  Touch("a.txt");
  EXPECT_TRUE(files.FileExists(dir.PathOf(u"a.txt")));
  EXPECT_FALSE(files.FolderExists(dir.PathOf(u"a.txt")));
  EXPECT_FALSE(files.FileExists(dir.Path()));
  EXPECT_TRUE(files.FolderExists(dir.Path()));

  EXPECT_TRUE(files.CreateFolder(dir.PathOf(u"PC.kasa")));
  EXPECT_TRUE(files.FolderExists(dir.PathOf(u"PC.kasa")));
  EXPECT_FALSE(files.CreateFolder(dir.PathOf(u"PC.kasa")));
  EXPECT_FALSE(files.CreateFolder(dir.PathOf(u"x\\y")));
}

TEST_F(PosixFileSystemTest, DeletesFilesButNotFolders) {
  Touch("a.xml");
  fs::create_directory(dir.NativePath() + "/sub");
  EXPECT_TRUE(files.DeleteFile(dir.PathOf(u"a.xml")));
  EXPECT_FALSE(files.FileExists(dir.PathOf(u"a.xml")));
  EXPECT_FALSE(files.DeleteFile(dir.PathOf(u"a.xml")));
  EXPECT_FALSE(files.DeleteFile(dir.PathOf(u"sub")));
  EXPECT_TRUE(fs::is_directory(dir.NativePath() + "/sub"));
}

TEST_F(PosixFileSystemTest, MoveNeverReplacesAnExistingTarget) {
  using Move = bool (PosixFileSystem::*)(const std::u16string&, const std::u16string&);
  for (const auto& [name, move] : {std::pair<const char*, Move>{"plain", &PosixFileSystem::MoveFile},
                                   {"durable", &PosixFileSystem::MoveFileDurably}}) {
    SCOPED_TRACE(name);
    Touch("s1.xml", "sale");
    Touch("s1.fail", "old");
    EXPECT_FALSE((files.*move)(dir.PathOf(u"s1.xml"), dir.PathOf(u"s1.fail")));
    EXPECT_EQ(files.ReadFile(dir.PathOf(u"s1.xml")), "sale");
    EXPECT_EQ(files.ReadFile(dir.PathOf(u"s1.fail")), "old");

    EXPECT_TRUE((files.*move)(dir.PathOf(u"s1.xml"), dir.PathOf(u"s1.done")));
    EXPECT_FALSE(files.FileExists(dir.PathOf(u"s1.xml")));
    EXPECT_EQ(files.ReadFile(dir.PathOf(u"s1.done")), "sale");
    EXPECT_FALSE((files.*move)(dir.PathOf(u"s1.xml"), dir.PathOf(u"s2.done")));
    files.DeleteFile(dir.PathOf(u"s1.done"));
    files.DeleteFile(dir.PathOf(u"s1.fail"));
  }
}

TEST_F(PosixFileSystemTest, ListsMatchingPlainFilesSortedWithoutRegardToCase) {
  for (const char* name : {"b.XML", "a.xml", "C.xml", "c.xmlx", "d.txt", "xml", "\xC3\x87" ".xml"}) {
    Touch(name);
  }
  fs::create_directory(dir.NativePath() + "/folder.xml");
  EXPECT_EQ(files.ListFiles(dir.Path(), u"*.xml"),
            (std::vector<std::u16string>{u"a.xml", u"b.XML", u"C.xml", u"Ç.xml"}));
  EXPECT_EQ(files.ListFiles(dir.PathOf(u"none"), u"*.xml"), std::vector<std::u16string>{});
}

TEST(FileMask, MatchesLikeWindowsForSimpleMasks) {
  struct Case {
    std::u16string name, mask;
    bool matches;
  };
  const Case cases[] = {
      {u"a.xml", u"*.xml", true},     {u"A.XmL", u"*.xml", true},
      {u".xml", u"*.xml", true},      {u"a.xmlx", u"*.xml", false},
      {u"a.xml.done", u"*.xml", false}, {u"init.done", u"*.xml", false},
      {u"x", u"*", true},             {u"", u"*", true},
      {u"ab", u"a?", true},           {u"a", u"a?", false},
      {u"abcabd", u"*abd", true},     {u"abcab", u"*abd", false},
      {u"2024.log", u"*.*", true},    {u"log", u"*.*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.name) + " ~ " + Utf16ToUtf8(c.mask));
    EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.matches);
  }
}

}  // namespace
