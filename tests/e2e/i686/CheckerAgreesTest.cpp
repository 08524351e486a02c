// The i686 nilo-check.exe against the x86_64 one on the fixture table: the same verdicts, rules
// and exit status for every sale fixture and example, in either layout and either report form.
// The checker runs the program's own sale road against the stand-in register compiled into it,
// so its amounts and refusals are computed in each architecture's own arithmetic.
#include <windows.h>

#include "i686/ArchitectureRun.h"
#include "support/Checker.h"
#include "support/Files.h"

namespace {

using namespace arch;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(CheckerArchitecturesAgree, OnEveryFixtureAndExampleInEitherLayoutAndReportForm) {
  const Build x86_64 = X86_64(), i686 = I686();
  ASSERT_NO_FATAL_FAILURE(RequireBuild(x86_64));
  ASSERT_NO_FATAL_FAILURE(RequireBuild(i686));
  std::wstring folders;
  for (const char* folder : {"tests/fixtures/sale", "examples", "docs/examples", "tests/e2e/i686"})
    folders += L" \"" + SourceFile(folder) + L"\"";
  const struct {
    const char* name;
    std::wstring arguments;
    std::string entry;  // once per file in the report
  } cases[] = {
      {"json, detailed", L"--json --layout detailed --footer Teşekkürler" + folders, "\"dosya\":"},
      {"text, basic", L"--layout basic" + folders, "Kural: "},
  };
  wchar_t temp[MAX_PATH + 1];
  const std::wstring scratch(temp, GetTempPathW(MAX_PATH + 1, temp));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record records[2];
    const Build* builds[] = {&x86_64, &i686};
    for (int b = 0; b < 2; ++b) {
      const ULONGLONG started = GetTickCount64();
      std::wstring error;
      const std::optional<CheckerRun> run =
          RunChecker(builds[b]->folder + L"nilo-check.exe", c.arguments, scratch, kStartMs, &error);
      ASSERT_TRUE(run.has_value()) << builds[b]->name << ": " << Narrow(error);
      std::printf("%s nilo-check.exe, %s: %llu s\n", builds[b]->name.c_str(), c.name,
                  (GetTickCount64() - started) / 1000);
      records[b].Add("exit status", {std::to_string(run->status)});
      records[b].Add("report", SplitLines(run->out));
      // The table has refused, accepted and unreadable files: status 2, and more than fifty entries.
      EXPECT_EQ(run->status, 2u) << builds[b]->name << ": " << run->out.substr(0, 2000);
      EXPECT_GT(Count(run->out, c.entry), 20u) << builds[b]->name << ": " << run->out.substr(0, 2000);
    }
    ExpectSameRecords(records[0], records[1]);
  }
}

}  // namespace
