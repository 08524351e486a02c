// What support collects from a till, in the real program and nilo-check.exe under Wine: the kept
// log's first line says what runs, and --destek bundles the data folder into one ZIP in which no
// customer number stands in clear.
#include "../unit/check/ZipReader.h"
#include "PairedTill.h"
#include "support/Checker.h"

namespace {

using namespace paired;

constexpr DWORD kCheckerTimeoutMs = 120000;
// A customer number in a sale file's name: the log and the reason file's name carry it.
const std::wstring kNumberedSale = L"m12345678901.xml";

class SupportE2eTest : public PairedTillTest {};

TEST_F(SupportE2eTest, TheKeptLogSaysWhatRunsAndTheBundleHoldsItWithCustomerNumbersStarred) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));
  ASSERT_TRUE(Drop(kNumberedSale, Example("04-refused-no-payment.xml")));
  ASSERT_TRUE(WaitForResult(L"m12345678901.fail"));
  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));

  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t day[16];
  swprintf(day, 16, L"%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
  const std::string kept = ReadBytes(DataPath(L"Loglar\\NiloOKC-" + std::wstring(day) + L".log")).value_or("");
  const std::string first = kept.substr(0, kept.find("\r\n"));
  // The stand-in has no version resource; Wine under tr_TR gives 1254 and ','.
  EXPECT_NE(first.find(" Başlangıç: Nilo ÖKC Sync 1.0.0.1 x64, libArExternalEasy.dll (sürüm bilgisi yok ya da dosya "
                       "yok), Windows "),
            std::string::npos)
      << first;
  EXPECT_NE(first.find(", ANSI kod sayfası 1254, ondalık ayırıcı ','"), std::string::npos) << first;
  ASSERT_NE(kept.find("m12345678901.xml"), std::string::npos) << "the test's number is not in the log";

  const std::wstring zipPath = till.Root() + L"destek.zip";
  std::wstring error;
  const std::optional<CheckerRun> run =
      RunChecker(TestProgramFolder() + L"nilo-check.exe",
                 L"--destek \"" + till.DataFolder() + L"\" --output \"" + zipPath + L"\"", till.Root(),
                 kCheckerTimeoutMs, &error);
  ASSERT_TRUE(run.has_value()) << Narrow(error);
  EXPECT_EQ(run->status, 0u) << run->out;
  for (const char* part : {"Nilo.exe sürümü: 1.0.0.1", "Durum dosyası Durum: KAPANDI", "Destek paketi yazıldı: "}) {
    EXPECT_NE(run->out.find(part), std::string::npos) << part << "\n" << run->out;
  }

  const auto entries = zip_reader::ReadZip(ReadBytes(zipPath).value_or(""));
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().first, "OZET.txt");
  std::map<std::string, std::string> byName(entries.begin(), entries.end());
  for (const char* name : {"NiloOKC.status", "NiloOKC.ini", "init.done", "Nedenler/m***********.fail.txt"}) {
    EXPECT_EQ(byName.count(name), 1u) << name;
  }
  EXPECT_EQ(byName.count("Loglar/NiloOKC-" + Narrow(day) + ".log"), 1u);
  for (const auto& [name, bytes] : entries) {
    EXPECT_EQ((name + bytes).find("12345678901"), std::string::npos) << name;
  }
  EXPECT_EQ(byName["Loglar/NiloOKC-" + Narrow(day) + ".log"].rfind(first.substr(0, 24), 0), 0u)
      << "the start line heads the bundled log";
}

}  // namespace
