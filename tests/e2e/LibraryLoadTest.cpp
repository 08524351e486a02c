// The register library loader, run in this process against library files laid out per case.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "support/Files.h"
#include "support/Till.h"
#include "win32/ArLibraryLoader.h"
#include "win32/DllSearch.h"

namespace {

// A file that starts like a PE image for `machine` and has nothing behind the header.
std::string PeHeaderOnly(std::uint16_t machine) {
  std::string bytes(0x40 + 4 + 20, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  bytes[0x3C] = 0x40;  // e_lfanew
  bytes.replace(0x40, 4, std::string("PE\0\0", 4));
  bytes[0x44] = static_cast<char>(machine & 0xFF);
  bytes[0x45] = static_cast<char>(machine >> 8);
  return bytes;
}

std::wstring PartialLibrary() { return TestProgramFolder() + L"e2e-fixtures\\partial\\libArExternalEasy.dll"; }

class LibraryLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(till.Ready()) << Narrow(till.Error());
    ASSERT_TRUE(till.RemoveLibrary());
  }
  std::wstring Folder() const { return till.ExeFolder(); }
  std::wstring Path() const { return till.LibraryPath(); }
  Till till;
};

TEST_F(LibraryLoadTest, EveryUnusableFileGivesItsTurkishReason) {
  struct Case {
    const char* name;
    std::function<bool(const std::wstring& path)> lay;
    ArLoadFailure failure;
    std::string message;  // exact text; the path placeholder is filled below
  };
  const std::string path = Narrow(Path());
  const Case cases[] = {
      {"no file", [](const std::wstring&) { return true; }, ArLoadFailure::FileMissing,
       "libArExternalEasy.dll bulunamadı: " + path},
      {"a folder of that name", [](const std::wstring& p) { return CreateDirectoryW(p.c_str(), nullptr) != 0; },
       ArLoadFailure::FileMissing, "libArExternalEasy.dll bulunamadı: " + path},
      {"text file", [](const std::wstring& p) { return WriteBytes(p, "not a library\r\n"); },
       ArLoadFailure::NotALibrary, "libArExternalEasy.dll geçerli bir Windows kütüphanesi değil."},
      {"empty file", [](const std::wstring& p) { return WriteBytes(p, ""); }, ArLoadFailure::NotALibrary,
       "libArExternalEasy.dll geçerli bir Windows kütüphanesi değil."},
      {"MZ without PE header", [](const std::wstring& p) { return WriteBytes(p, PeHeaderOnly(0x8664).substr(0, 0x40)); },
       ArLoadFailure::NotALibrary, "libArExternalEasy.dll geçerli bir Windows kütüphanesi değil."},
      {"32-bit image", [](const std::wstring& p) { return WriteBytes(p, PeHeaderOnly(0x014C)); },
       ArLoadFailure::WrongArchitecture,
       "libArExternalEasy.dll 32 bit; bu program 64 bit. Programın 32 bit sürümünü kullanın."},
      {"ARM64 image", [](const std::wstring& p) { return WriteBytes(p, PeHeaderOnly(0xAA64)); },
       ArLoadFailure::WrongArchitecture,
       "libArExternalEasy.dll bu bilgisayarın işlemcisi için derlenmemiş (makine türü 0xAA64)."},
      {"64-bit header with no image behind it", [](const std::wstring& p) { return WriteBytes(p, PeHeaderOnly(0x8664)); },
       ArLoadFailure::NotALibrary, "libArExternalEasy.dll geçerli bir Windows kütüphanesi değil."},
      {"library without AR_strerror",
       [](const std::wstring& p) { return CopyFileW(PartialLibrary().c_str(), p.c_str(), FALSE) != 0; },
       ArLoadFailure::FunctionMissing,
       "libArExternalEasy.dll içinde AR_strerror işlevi yok; kütüphanenin sürümü bu programa uymuyor."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveTree(Path());
    DeleteFileW(Path().c_str());
    ASSERT_TRUE(c.lay(Path()));

    ArLibrary library = LoadArLibrary(Folder());
    EXPECT_FALSE(library.Loaded());
    EXPECT_EQ(library.failure, c.failure);
    EXPECT_EQ(Narrow(library.message), c.message);
    EXPECT_FALSE(library.device.Available());
    EXPECT_EQ(library.device.GetPaymentTimeout(), kLibraryUnavailable);
    // Nothing of a refused library stays mapped.
    EXPECT_EQ(GetModuleHandleW(Path().c_str()), nullptr);
  }
}

TEST_F(LibraryLoadTest, StandInLibraryLoadsAndIsReleasedWithItsOwner) {
  ASSERT_TRUE(till.ReplaceLibrary(BuiltLibrary()));
  {
    ArLibrary library = LoadArLibrary(Folder());
    ASSERT_TRUE(library.Loaded()) << Narrow(library.message);
    EXPECT_TRUE(library.message.empty());
    EXPECT_TRUE(library.device.Available());
    EXPECT_NE(library.device.GetPaymentTimeout(), kLibraryUnavailable);
    EXPECT_NE(GetModuleHandleW(Path().c_str()), nullptr);
  }
  EXPECT_EQ(GetModuleHandleW(Path().c_str()), nullptr);
}

TEST_F(LibraryLoadTest, NeverTakesTheLibraryFromTheCurrentDirectoryOrPath) {
  // The library sits in the current directory and on PATH, but not in the folder asked for.
  std::wstring elsewhere = till.Root() + L"elsewhere\\";
  ASSERT_TRUE(CreateDirectoryW(elsewhere.c_str(), nullptr));
  ASSERT_TRUE(CopyFileW(BuiltLibrary().c_str(), (elsewhere + L"libArExternalEasy.dll").c_str(), FALSE));

  wchar_t saved[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, saved);
  std::wstring savedPath(32767, L'\0');
  savedPath.resize(GetEnvironmentVariableW(L"PATH", savedPath.data(), 32767));
  SetCurrentDirectoryW(elsewhere.c_str());
  SetEnvironmentVariableW(L"PATH", (elsewhere + L";" + savedPath).c_str());

  ArLibrary library = LoadArLibrary(Folder());

  SetCurrentDirectoryW(saved);
  SetEnvironmentVariableW(L"PATH", savedPath.c_str());
  EXPECT_EQ(library.failure, ArLoadFailure::FileMissing);
  EXPECT_FALSE(library.device.Available());
}

// A loader that answers from a script: the flags of each call, and per call a module or an error.
struct ScriptedLoader {
  struct Answer {
    HMODULE module;
    DWORD error;
  };
  static std::vector<Answer>& answers() {
    static std::vector<Answer> list;
    return list;
  }
  static std::vector<DWORD>& calls() {
    static std::vector<DWORD> list;
    return list;
  }
  static HMODULE WINAPI Load(LPCWSTR, HANDLE, DWORD flags) {
    const Answer answer = answers().at(calls().size());
    calls().push_back(flags);
    SetLastError(answer.error);
    return answer.module;
  }
};

// Only a system that refuses the search flags gets the older search order; a library refused
// for any other reason (a missing import among them) is not tried again with a wider search.
TEST(DllSearchTest, TheOlderSearchOrderOnlyWhereTheSystemRefusesTheSearchFlags) {
  const DWORD kSearch = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
  const HMODULE kModule = reinterpret_cast<HMODULE>(0x10000);
  struct Case {
    const char* name;
    std::vector<ScriptedLoader::Answer> answers;
    std::vector<DWORD> flags;
    HMODULE result;
    DWORD error;
  };
  const Case cases[] = {
      {"loaded", {{kModule, 0}}, {kSearch}, kModule, 0},
      {"a missing import", {{nullptr, ERROR_MOD_NOT_FOUND}}, {kSearch}, nullptr, ERROR_MOD_NOT_FOUND},
      {"access denied", {{nullptr, ERROR_ACCESS_DENIED}}, {kSearch}, nullptr, ERROR_ACCESS_DENIED},
      {"flags refused, then loaded",
       {{nullptr, ERROR_INVALID_PARAMETER}, {kModule, 0}},
       {kSearch, LOAD_WITH_ALTERED_SEARCH_PATH},
       kModule,
       0},
      {"flags refused, then a missing import",
       {{nullptr, ERROR_INVALID_PARAMETER}, {nullptr, ERROR_MOD_NOT_FOUND}},
       {kSearch, LOAD_WITH_ALTERED_SEARCH_PATH},
       nullptr,
       ERROR_MOD_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedLoader::answers() = c.answers;
    ScriptedLoader::calls().clear();
    EXPECT_EQ(LoadFromItsOwnFolder(L"C:\\Kasa\\Sync\\libArExternalEasy.dll", ScriptedLoader::Load), c.result);
    if (!c.result) {
      EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(ScriptedLoader::calls(), c.flags);
  }
}

}  // namespace
