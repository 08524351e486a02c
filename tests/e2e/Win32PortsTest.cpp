// The Windows ports on their own, in a temporary folder: files, code page, separators.
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "support/Files.h"
#include "support/Sha256Vectors.h"
#include "support/Timing.h"
#include "win32/CngSha256.h"
#include "win32/FolderAccess.h"
#include "win32/LongPath.h"
#include "win32/Win32CodePage.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32FolderWatch.h"
#include "win32/Win32Regional.h"
#include "win32/Win32View.h"
#include "win32/WinText.h"

namespace {

// The form every file function gets: the system takes it as written, so what it would have
// rewritten ("/", a doubled separator) is put right first.
TEST(LongPathTest, AbsolutePathsTakeTheFormWindowsReadsAsWritten) {
  const struct {
    const wchar_t* path;
    const wchar_t* extended;
  } cases[] = {
      {L"C:\\Kasa\\Sync\\KASA1.kasiyer\\CON.xml", L"\\\\?\\C:\\Kasa\\Sync\\KASA1.kasiyer\\CON.xml"},
      {L"c:/Kasa//Sync\\\\a.xml", L"\\\\?\\c:\\Kasa\\Sync\\a.xml"},
      {L"\\\\server\\share\\Sync\\a.xml", L"\\\\?\\UNC\\server\\share\\Sync\\a.xml"},
      {L"\\\\?\\C:\\a.xml", L"\\\\?\\C:\\a.xml"},
      {L"\\\\.\\COM3", L"\\\\.\\COM3"},
      {L"Sync\\a.xml", L"Sync\\a.xml"},
      {L"C:a.xml", L"C:a.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.path));
    EXPECT_EQ(Narrow(ExtendedPath(std::wstring(c.path))), Narrow(c.extended));
  }
}

class Win32FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    folder = std::wstring(temp, length) + L"nilo-ports-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(GetTickCount64());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  }
  void TearDown() override { RemoveTree(folder); }

  std::u16string Path(const wchar_t* name) const { return FromWide(folder + L"\\" + name); }

  std::wstring folder;
  Win32FileSystem files;
};

TEST_F(Win32FileSystemTest, WriteReplacesTheWholeFileAndReadGivesItBack) {
  const std::u16string path = Path(L"a.txt");
  EXPECT_FALSE(files.ReadFile(path).has_value());
  ASSERT_TRUE(files.WriteFile(path, std::string("long first content\r\n\0x", 22)));
  ASSERT_TRUE(files.WriteFile(path, "short"));
  EXPECT_EQ(files.ReadFile(path), std::optional<std::string>("short"));
  ASSERT_TRUE(files.WriteFile(path, ""));
  EXPECT_EQ(files.ReadFile(path), std::optional<std::string>(""));
  EXPECT_FALSE(files.WriteFile(Path(L"missing\\a.txt"), "x")) << "wrote into a folder that does not exist";
}

TEST_F(Win32FileSystemTest, FilesAndFoldersAreToldApart) {
  ASSERT_TRUE(files.WriteFile(Path(L"f.xml"), "x"));
  ASSERT_TRUE(files.CreateFolder(Path(L"d.xml")));
  EXPECT_FALSE(files.CreateFolder(Path(L"d.xml"))) << "made an existing folder";

  struct Case {
    const wchar_t* name;
    bool file, folder;
  } cases[] = {{L"f.xml", true, false}, {L"d.xml", false, true}, {L"none", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.name));
    EXPECT_EQ(files.FileExists(Path(c.name)), c.file);
    EXPECT_EQ(files.FolderExists(Path(c.name)), c.folder);
  }
}

TEST_F(Win32FileSystemTest, ListingMatchesTheMaskAndLeavesEveryFolderOut) {
  for (const wchar_t* name : {L"s1.xml", L"s2.XML", L"s1.done", L"note.txt"})
    ASSERT_TRUE(files.WriteFile(Path(name), "x"));
  // Wine reports a name starting with "." as hidden: a folder with a further attribute.
  for (const wchar_t* name : {L"sub.xml", L".hidden.xml", L"readonly.xml"}) ASSERT_TRUE(files.CreateFolder(Path(name)));
  ASSERT_TRUE(SetFileAttributesW(ToWide(Path(L"readonly.xml")).c_str(), FILE_ATTRIBUTE_READONLY));

  std::vector<std::u16string> names = files.ListFiles(FromWide(folder), u"*.xml");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"s1.xml", u"s2.XML"}));
  EXPECT_TRUE(files.ListFiles(Path(L"missing"), u"*.xml").empty());
  EXPECT_FALSE(files.ListFilesChecked(Path(L"missing"), u"*.xml").complete) << "a missing folder listed as empty";
}

// A data folder on a drive whose letter went away for a moment: "path not found" says nothing
// about the names in it, and its listing is no answer; only "file not found" is not there.
// The data folder the program makes: the user, SYSTEM and the administrators, nothing inherited.
// Wine keeps no access list of its own on a Linux file system (it reports one made from the
// file's mode), so what is shown here is the list handed to the system, read back from the
// descriptor the folder is made with, and that the folder is made.
TEST_F(Win32FileSystemTest, APrivateFolderIsMadeWithTheUsersAccessListAlone) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  unsigned char buffer[256];
  DWORD size = 0;
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size));
  CloseHandle(token);
  wchar_t* user = nullptr;
  ASSERT_TRUE(ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &user));
  const std::wstring expected = L"D:P(A;OICI;FA;;;" + std::wstring(user) + L")(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
  LocalFree(user);
  ASSERT_EQ(PrivateFolderSddl(), std::optional<std::wstring>(expected));

  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(expected.c_str(), SDDL_REVISION_1, &descriptor,
                                                                   nullptr));
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
  EXPECT_NE(control & SE_DACL_PROTECTED, 0) << "inherits from the folder above";
  wchar_t* back = nullptr;
  ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                   DACL_SECURITY_INFORMATION, &back, nullptr));
  EXPECT_EQ(Narrow(back), Narrow(expected));
  LocalFree(back);
  LocalFree(descriptor);

  ASSERT_TRUE(files.CreatePrivateFolder(Path(L"kasa")));
  EXPECT_TRUE(files.FolderExists(Path(L"kasa")));
  EXPECT_TRUE(files.BroadWriters(Path(L"kasa")).empty());
  EXPECT_FALSE(files.CreatePrivateFolder(Path(L"kasa"))) << "made twice";
}

// The broad groups that may write, read from access lists as an installer may leave them.
TEST(FolderAccessTest, BroadGroupsThatMayWriteAreNamedAndReadersAreNot) {
  const struct {
    const wchar_t* sddl;
    std::vector<std::u16string> writers;
  } cases[] = {
      {L"D:P(A;OICI;FA;;;WD)(A;OICI;FA;;;SY)", {u"Everyone"}},
      {L"D:P(A;OICI;0x1201bf;;;BU)(A;OICI;0x1201bf;;;AU)", {u"Users", u"Authenticated Users"}},
      {L"D:(A;OICI;GW;;;BU)", {u"Users"}},
      {L"D:P(A;OICI;FR;;;WD)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", {}},
      {L"D:P(A;OICIIO;FA;;;WD)(A;OICI;FA;;;SY)", {}},  // only for what is made inside
      {L"D:P(D;OICI;FA;;;WD)(A;OICI;FA;;;SY)", {}},    // a deny entry gives nothing
  };
  // No list at all is open to everyone (Wine's SDDL reader makes an empty list of
  // "NO_ACCESS_CONTROL", so the null list is handed over as it is).
  EXPECT_EQ(BroadWritersIn(nullptr), std::vector<std::u16string>{u"Everyone"});
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.sddl));
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(c.sddl, SDDL_REVISION_1, &descriptor, nullptr));
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
    EXPECT_EQ(BroadWritersIn(present ? dacl : nullptr), c.writers);
    LocalFree(descriptor);
  }
}

TEST_F(Win32FileSystemTest, AFolderThatCannotBeReachedIsNeverTakenForMissingFiles) {
  ASSERT_TRUE(files.CreateFolder(Path(L"data")));
  ASSERT_TRUE(files.WriteFile(Path(L"data\\s1.xml"), "x"));
  const struct {
    const char* step;
    const wchar_t* folderNow;  // where data is; nullptr: gone
    Presence s1, none;
    bool listed;
  } cases[] = {
      {"there", L"data", Presence::There, Presence::NotThere, true},
      {"renamed away", L"aside", Presence::CannotTell, Presence::CannotTell, false},
      {"back", L"data", Presence::There, Presence::NotThere, true},
      {"deleted", nullptr, Presence::CannotTell, Presence::CannotTell, false},
  };
  std::wstring where = L"data";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    if (!c.folderNow) {
      RemoveTree(folder + L"\\" + where);
    } else if (where != c.folderNow) {
      ASSERT_TRUE(MoveFileW((folder + L"\\" + where).c_str(), (folder + L"\\" + c.folderNow).c_str()));
    }
    where = c.folderNow ? c.folderNow : L"";
    const FileProbe s1 = files.ProbeFile(Path(L"data\\s1.xml"));
    EXPECT_EQ(s1.presence, c.s1);
    EXPECT_EQ(files.ProbeFile(Path(L"data\\none.xml")).presence, c.none);
    if (s1.presence == Presence::CannotTell) {
      EXPECT_NE(s1.reason.find(u"[3]"), std::u16string::npos) << Narrow(ToWide(s1.reason));
    }
    const FileListing listing = files.ListFilesChecked(Path(L"data"), u"*.xml");
    EXPECT_EQ(listing.complete, c.listed);
    EXPECT_EQ(listing.names, c.listed ? std::vector<std::u16string>{u"s1.xml"} : std::vector<std::u16string>{});
    if (!c.listed) {
      EXPECT_FALSE(listing.reason.empty());
    }
  }
  // A folder holding no match is complete and empty.
  ASSERT_TRUE(files.CreateFolder(Path(L"empty")));
  const FileListing empty = files.ListFilesChecked(Path(L"empty"), u"*.xml");
  EXPECT_TRUE(empty.complete) << Narrow(ToWide(empty.reason));
  EXPECT_TRUE(empty.names.empty());
}

// The platform fact the exchange folder guards against: the mask also matches short names.
TEST_F(Win32FileSystemTest, TheMaskAlsoMatchesNamesWhoseShortNameEndsInXml) {
  for (const wchar_t* name : {L"h1.xmltmp", L"LongSaleName2026.XML1"}) ASSERT_TRUE(files.WriteFile(Path(name), "x"));
  std::vector<std::u16string> names = files.ListFiles(FromWide(folder), u"*.xml");
  std::sort(names.begin(), names.end());
  if (names.empty()) GTEST_SKIP() << "this system matches long names only";
  EXPECT_EQ(names, (std::vector<std::u16string>{u"LongSaleName2026.XML1", u"h1.xmltmp"}));
}

TEST_F(Win32FileSystemTest, TheFolderWatchReportsEachChangeOnce) {
  Win32FolderWatch watch;
  ASSERT_TRUE(watch.Watch(FromWide(folder)));
  ASSERT_NE(watch.Handle(), nullptr);
  EXPECT_TRUE(watch.TakeChange()) << "a new watch must send the first look to the folder";
  EXPECT_FALSE(watch.TakeChange());

  struct Case {
    const char* change;
    std::function<bool()> make;
  } cases[] = {
      {"a new file", [&] { return files.WriteFile(Path(L"a.part"), "x"); }},
      {"a rename", [&] { return files.MoveFile(Path(L"a.part"), Path(L"a.xml")); }},
      {"a write", [&] { return files.WriteFile(Path(L"a.xml"), "longer"); }},
      {"a delete", [&] { return files.DeleteFile(Path(L"a.xml")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_TRUE(c.make());
    // The notification is delivered by the system a moment later; the loop waits on it.
    EXPECT_EQ(WaitForSingleObject(watch.Handle(), kSendTimeoutMs), WAIT_OBJECT_0);
    watch.Acknowledge();
    EXPECT_TRUE(watch.TakeChange());
    // One change may notify more than once (a write changes size and time): wait for quiet.
    int quiet = 0;
    const ULONGLONG deadline = GetTickCount64() + kSendTimeoutMs;
    while (quiet < 4 && GetTickCount64() < deadline) {
      quiet = watch.TakeChange() ? 0 : quiet + 1;
      Sleep(50);
    }
    EXPECT_FALSE(watch.TakeChange()) << "reports changes that did not happen";
  }
  EXPECT_FALSE(watch.Watch(Path(L"missing")));
  EXPECT_TRUE(watch.TakeChange()) << "an unwatched folder must be listed every time";
  EXPECT_TRUE(watch.TakeChange());
}

// The plain move and the durable one (renamed through the file's handle, then flushed) alike.
TEST_F(Win32FileSystemTest, MoveNeverReplacesAndDeleteReportsAMissingFile) {
  using Move = bool (Win32FileSystem::*)(const std::u16string&, const std::u16string&);
  for (const auto& [name, move] : {std::pair<const char*, Move>{"plain", &Win32FileSystem::MoveFile},
                                   {"durable", &Win32FileSystem::MoveFileDurably}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(files.WriteFile(Path(L"a.xml"), "sale"));
    ASSERT_TRUE(files.WriteFile(Path(L"a.done"), "old"));
    EXPECT_FALSE((files.*move)(Path(L"a.xml"), Path(L"a.done")));
    EXPECT_EQ(files.ReadFile(Path(L"a.done")), std::optional<std::string>("old"));

    ASSERT_TRUE(files.DeleteFile(Path(L"a.done")));
    EXPECT_FALSE(files.DeleteFile(Path(L"a.done")));
    ASSERT_TRUE((files.*move)(Path(L"a.xml"), Path(L"a.done")));
    EXPECT_EQ(files.ReadFile(Path(L"a.done")), std::optional<std::string>("sale"));
    EXPECT_FALSE(files.FileExists(Path(L"a.xml")));
    EXPECT_FALSE((files.*move)(Path(L"a.xml"), Path(L"b.done"))) << "moved a missing file";
    ASSERT_TRUE(files.DeleteFile(Path(L"a.done")));
  }
}

// A sale file the point-of-sale application left read-only still becomes its .fail answer.
TEST_F(Win32FileSystemTest, AReadOnlyFileIsStillMovedDurably) {
  ASSERT_TRUE(files.WriteFile(Path(L"r.xml"), "sale"));
  ASSERT_TRUE(SetFileAttributesW((folder + L"\\r.xml").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(files.MoveFileDurably(Path(L"r.xml"), Path(L"r.fail")));
  EXPECT_EQ(files.ReadFile(Path(L"r.fail")), std::optional<std::string>("sale"));
  SetFileAttributesW((folder + L"\\r.fail").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The durable write renames its temporary file over the target through the file's handle: the
// target is replaced whole or not at all, and nothing is left beside it. While a reader holds
// the target open (the point-of-sale application reading an answer) the system may refuse the
// replacement (Wine does); the old file then stays whole and the caller tries again.
TEST_F(Win32FileSystemTest, ADurableWriteReplacesTheFileWholeAndLeavesNothingBeside) {
  const std::u16string path = Path(L"NiloOKC.inflight");
  ASSERT_TRUE(files.WriteFileDurably(path, "first"));
  ASSERT_TRUE(files.WriteFileDurably(path, "second, longer"));
  EXPECT_EQ(files.ReadFile(path), std::optional<std::string>("second, longer"));
  {
    HANDLE reader = CreateFileW((folder + L"\\NiloOKC.inflight").c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const bool replaced = files.WriteFileDurably(path, "held");
    EXPECT_EQ(files.ReadFile(path), std::optional<std::string>(replaced ? "held" : "second, longer"));
    CloseHandle(reader);
  }
  EXPECT_EQ(files.ListFiles(FromWide(folder), u"*"), std::vector<std::u16string>{u"NiloOKC.inflight"});
  ASSERT_TRUE(files.WriteFileDurably(path, "third"));
  EXPECT_EQ(files.ReadFile(path), std::optional<std::string>("third"));
  EXPECT_EQ(files.ListFiles(FromWide(folder), u"*"), std::vector<std::u16string>{u"NiloOKC.inflight"});
  EXPECT_FALSE(files.WriteFileDurably(Path(L"missing\\a.txt"), "x")) << "wrote into a folder that does not exist";
  EXPECT_TRUE(files.AppendFile(Path(L"log.txt"), "a\r\n", true));
  EXPECT_TRUE(files.AppendFile(Path(L"log.txt"), "b\r\n", false));
  EXPECT_EQ(files.ReadFile(Path(L"log.txt")), std::optional<std::string>("a\r\nb\r\n"));
}

TEST_F(Win32FileSystemTest, OpenForWritingOnlyWhileAWriterHoldsTheFile) {
  const std::u16string path = Path(L"busy.xml");
  ASSERT_TRUE(files.WriteFile(path, "<a/>"));
  EXPECT_FALSE(files.IsOpenForWriting(path));

  struct Case {
    const char* holder;
    DWORD access, share;
    bool expected;
  } cases[] = {
      {"a writer sharing reads", GENERIC_WRITE, FILE_SHARE_READ, true},
      {"a writer sharing everything", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
      {"a reader", GENERIC_READ, FILE_SHARE_READ, false},
      // A rename in progress: the mover holds the file this way until the new name is there.
      {"a mover", DELETE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    HANDLE held = CreateFileW(ToWide(path).c_str(), c.access, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(files.IsOpenForWriting(path), c.expected);
    CloseHandle(held);
  }
  EXPECT_FALSE(files.IsOpenForWriting(path));
  EXPECT_FALSE(files.IsOpenForWriting(Path(L"missing.xml")));
}

// These run with LANG=tr_TR.UTF-8, which gives code page 1254 and Turkish separators.
TEST(Win32CodePageTest, TurkishLettersMapAndMissingCharactersBecomeQuestionMarks) {
  ASSERT_EQ(GetACP(), 1254u) << "not a Turkish code page; run under tools/wine-run.sh";
  Win32CodePage codePage;
  struct Case {
    std::u16string text;
    std::string ansi;
  } cases[] = {
      {u"", ""},
      {u"ŞşİıĞğÇçÖöÜü", "\xDE\xFE\xDD\xFD\xD0\xF0\xC7\xE7\xD6\xF6\xDC\xFC"},
      {u"a€b", "a\x80" "b"},
      {u"xアy", "x?y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ansi);
    EXPECT_EQ(codePage.ToAnsi(c.text), c.ansi);
    if (c.ansi.find('?') == std::string::npos) {
      EXPECT_EQ(codePage.FromAnsi(c.ansi), c.text);
    }
  }
}

// The same conversions with the code page as a parameter: the Western one (no look-alike
// letters), UTF-8 (the ANSI code page under Windows' UTF-8 setting) and one that does not
// exist, whose failure must come back as a failure, not as an empty text.
// Wine accepts for UTF-8 flags that Windows refuses; the flags themselves are tested natively.
TEST(Win32CodePageTest, EachCodePageConvertsAndARefusalIsReported) {
  struct Case {
    UINT codePage;
    std::u16string text;
    std::optional<std::string> ansi;
    std::optional<std::u16string> back;
  } cases[] = {
      {1252, u"Şİ€éアx", "??\x80\xE9?x", u"??€é?x"},
      {CP_UTF8, u"Şİ€アx", "\xC5\x9E\xC4\xB0\xE2\x82\xAC\xE3\x82\xA2x", u"Şİ€アx"},
      {CP_UTF8, u"a\xD800" u"b", "a\xEF\xBF\xBD" "b", u"a\uFFFDb"},  // a lone surrogate
      {12345, u"abc", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    Win32CodePage codePage(c.codePage);
    EXPECT_EQ(codePage.ToAnsi(c.text), c.ansi);
    if (c.ansi) EXPECT_EQ(codePage.FromAnsi(*c.ansi), c.back);
    else EXPECT_EQ(codePage.FromAnsi("abc"), std::nullopt);
  }
  // A byte sequence that is no UTF-8 reads as a replacement character, not as nothing.
  EXPECT_EQ(Win32CodePage(CP_UTF8).FromAnsi("a\xFE" "b"), std::optional<std::u16string>(u"a\uFFFDb"));
}

TEST(Win32RegionalTest, TurkishLocaleSeparators) {
  Win32Regional regional;
  EXPECT_EQ(regional.DecimalSeparator(), u',');
  EXPECT_EQ(regional.ThousandsSeparator(), u'.');
}

// Captions with a bare CR (the SYNC button, the report warning) break the line on screen.
TEST(ShownTextTest, BareCarriageReturnsGetALineFeed) {
  struct Case {
    std::u16string set;
    std::wstring shown;
  } cases[] = {
      {u"", L""},
      {u"ÖKC\rSYNC", L"ÖKC\r\nSYNC"},
      {u"a\r\nb", L"a\r\nb"},
      {u"a\r", L"a\r\n"},
      {u"\r\r\n\n", L"\r\n\r\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.set), c.shown) << Narrow(c.shown);
}

TEST(CngSha256Test, GivesThePublishedDigests) {
  const CngSha256 sha256;
  for (const Sha256Vector& v : kSha256Vectors) {
    const auto digest = sha256.Of(v.bytes);
    ASSERT_TRUE(digest) << v.name;
    EXPECT_EQ(Sha256Hex(*digest), v.hex) << v.name;
  }
}

}  // namespace
