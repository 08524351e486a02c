// The sale file checker against the real program: nilo-check.exe's verdict for every fixture and
// example is the answer Nilo.exe writes for the same file and layout, and the program's log
// names the reason of a refusal right after its failure line.
#include <map>
#include <regex>

#include "PairedTill.h"
#include "support/Checker.h"

namespace {

using namespace paired;

const std::wstring kSource = L"" NILO_SOURCE_DIR;

// nilo-check.exe beside this test program; the bound only keeps a hang from stalling the run.
std::wstring CheckerExe() { return TestProgramFolder() + L"nilo-check.exe"; }
constexpr DWORD kCheckerTimeoutMs = 120000;

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

std::wstring Folder(const wchar_t* relative) {
  std::wstring folder = kSource + L"\\" + relative;
  for (auto& c : folder) c = c == L'/' ? L'\\' : c;
  return folder;
}

// Sale files of a source folder: names ending in .xml (the long name; the mask also matches short names).
std::vector<std::wstring> SaleFiles(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".xml") == 0) names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

// File name -> "kabul", "red" or "okunamadi" from the checker's JSON.
std::map<std::string, std::string> Verdicts(const std::string& json) {
  std::map<std::string, std::string> verdicts;
  const std::regex entry(R"re("dosya":"((?:[^"\\]|\\.)*)","sonuc":"([a-z]+)")re");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), entry); it != std::sregex_iterator(); ++it) {
    const std::string path = (*it)[1];
    verdicts[path.substr(path.find_last_of("\\/") + 1)] = (*it)[2];
  }
  return verdicts;
}

class CheckE2eTest : public PairedTillTest {
 protected:
  // Every fixture and example through the program in one layout, then through the checker.
  void CompareVerdicts(bool detailed) {
    const wchar_t* folders[] = {L"tests/fixtures/sale", L"examples", L"docs/examples"};
    std::vector<std::pair<std::wstring, std::wstring>> files;  // name, folder
    std::wstring checkerArgs = std::wstring(L"--json --layout ") + (detailed ? L"detailed" : L"basic") +
                               L" --footer Teşekkürler";
    for (const wchar_t* relative : folders) {
      const std::wstring folder = Folder(relative);
      for (const auto& name : SaleFiles(folder)) files.emplace_back(name, folder);
      checkerArgs += L" " + Quoted(folder);
    }
    ASSERT_GT(files.size(), 50u);

    ASSERT_NO_FATAL_FAILURE(WriteSettings(detailed, L"Teşekkürler"));
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
    for (const auto& [name, folder] : files) {
      ASSERT_TRUE(Drop(name, ReadBytes(folder + L"\\" + name).value_or(""))) << Narrow(name);
    }
    std::map<std::string, std::string> program;
    for (const auto& [name, folder] : files) {
      const std::wstring base = name.substr(0, name.size() - 3);
      // One sale per tick: the last file waits for all the others.
      const bool answered = PollUntil(static_cast<DWORD>(files.size()) * 1500 + kStartTimeoutMs, [&] {
        return FileExists(DataPath(base + L"done")) || FileExists(DataPath(base + L"fail"));
      });
      ASSERT_TRUE(answered) << "no answer for " << Narrow(name);
      program[Narrow(name)] = FileExists(DataPath(base + L"done")) ? "kabul" : "red";
    }
    EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));

    std::wstring error;
    const std::optional<CheckerRun> run = RunChecker(CheckerExe(), checkerArgs, till.Root(), kCheckerTimeoutMs, &error);
    ASSERT_TRUE(run.has_value()) << Narrow(error);
    const std::map<std::string, std::string> checker = Verdicts(run->out);
    ASSERT_EQ(checker.size(), program.size()) << run->out.substr(0, 2000);
    int accepted = 0;
    for (const auto& [name, answer] : program) {
      ASSERT_EQ(checker.count(name), 1u) << name;
      // The program answers an unreadable file with .fail like any refused one.
      const std::string verdict = checker.at(name) == "okunamadi" ? "red" : checker.at(name);
      EXPECT_EQ(verdict, answer) << name;
      accepted += answer == "kabul";
    }
    EXPECT_GT(accepted, 10);
    EXPECT_LT(accepted, static_cast<int>(program.size()) - 10);
    EXPECT_EQ(run->status, 2u) << "some fixtures are not readable";
  }
};

TEST_F(CheckE2eTest, CheckerVerdictsAreTheProgramsAnswersInTheDetailedLayout) {
  CompareVerdicts(true);
}

TEST_F(CheckE2eTest, CheckerVerdictsAreTheProgramsAnswersInTheBasicLayout) {
  CompareVerdicts(false);
}

TEST_F(CheckE2eTest, ARefusedSaleLogsItsReasonRightAfterTheFailureLine) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const struct {
    const wchar_t* name;
    const wchar_t* file;
    std::wstring reason;
  } cases[] = {
      {L"m.xml", L"docs/examples/red-miktar.xml",
       L"Red sebebi: 1. kaydın satis/satirlar/satir/miktar = \"iki\"; beklenen: miktar sayı olarak, ondalık ayırıcı "
       L"nokta (örnek 2 ya da 0.5); -1 olamaz"},
      {L"o.xml", L"examples/04-refused-no-payment.xml",
       L"Red sebebi: satis/nakit, satis/kredikarti, satis/acik = \"0 | 0 | 0\"; beklenen: nakit, kredi kartı ya da "
       L"açık hesap tutarlarından en az biri 0 dışında"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.name));
    std::wstring path = kSource + L"\\" + c.file;
    for (auto& ch : path) ch = ch == L'/' ? L'\\' : ch;
    ASSERT_TRUE(Drop(c.name, ReadBytes(path).value_or("")));
    ASSERT_TRUE(WaitForResult(std::wstring(c.name).substr(0, 2) + L"fail"));
    EXPECT_TRUE(PollUntil(kSendTimeoutMs, [&] {
      const std::vector<std::wstring> lines = LogLines(nilo);
      for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == L"Yazdırma işlemi hatalı... (Fiş bilgisi XML datadan okunamadı)" && lines[i + 1] == c.reason)
          return true;
      }
      return false;
    })) << "the log ends with: " << Narrow(LastNonEmptyLogLine(nilo));
  }
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
}

TEST_F(CheckE2eTest, TheCheckerExeAnswersWithItsExitStatusAndTurkishReport) {
  const struct {
    std::wstring args;
    DWORD status;
    std::string part;  // in its output
  } cases[] = {
      {Quoted(Folder(L"examples/01-plain-sale.xml")), 0, "KABUL EDİLİR: program bu satışı yazdırır"},
      {L"--layout detailed " + Quoted(Folder(L"examples/04-refused-no-payment.xml")), 1, "Kural: odeme-yok"},
      {Quoted(Folder(L"tests/fixtures/sale/truncated.xml")), 2, "OKUNAMADI"},
      {L"--json " + Quoted(Folder(L"docs/examples")), 1, "\"cikis_kodu\":1,\"dosyalar\":["},
      {L"--layout ayrintili " + Quoted(Folder(L"examples")), 2, "Kullanım: nilo-check"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.args));
    std::wstring error;
    const std::optional<CheckerRun> run = RunChecker(CheckerExe(), c.args, till.Root(), kCheckerTimeoutMs, &error);
    ASSERT_TRUE(run.has_value()) << Narrow(error);
    EXPECT_EQ(run->status, c.status) << run->out;
    EXPECT_NE(run->out.find(c.part), std::string::npos) << run->out;
  }
}

// The status check as a remote-management agent runs it on the till: ready while the program is
// paired, critical once it is closed, unknown where there is no status file.
TEST_F(CheckE2eTest, TheStatusCheckSaysReadyWhilePairedCriticalOnceClosedAndUnknownWithoutAFile) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  const std::wstring args = L"--durum " + Quoted(till.DataFolder()) + L" --eski 120";
  auto check = [&](const std::wstring& arguments) {
    std::wstring error;
    const std::optional<CheckerRun> run = RunChecker(CheckerExe(), arguments, till.Root(), kCheckerTimeoutMs, &error);
    EXPECT_TRUE(run.has_value()) << Narrow(error);
    return run.value_or(CheckerRun{99, {}});
  };
  const CheckerRun none = check(args);
  EXPECT_EQ(none.status, 3u) << none.out;
  EXPECT_EQ(none.out.rfind("NILO UNKNOWN - Durum dosyası yok: ", 0), 0u) << none.out;

  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  const CheckerRun ready = check(args);
  EXPECT_EQ(ready.status, 0u) << ready.out;
  EXPECT_EQ(ready.out.rfind("NILO OK - Hazır, ÖKC eşleşmiş", 0), 0u) << ready.out;
  EXPECT_NE(ready.out.find(" | yas="), std::string::npos) << ready.out;
  EXPECT_NE(ready.out.find(";;120 operator_bekleme=0s;300 acik_satis=0s;300 bugun_done=0 bugun_fail=0\n"),
            std::string::npos)
      << ready.out;

  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  const CheckerRun closed = check(args);
  EXPECT_EQ(closed.status, 2u) << closed.out;
  EXPECT_EQ(closed.out.rfind("NILO CRITICAL - Program kapatıldı", 0), 0u) << closed.out;
}

}  // namespace
