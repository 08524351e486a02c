// The format page for point-of-sale makers and the checker must agree: every example the page
// lists gets the verdict the page states, every rule the checker can name is on the page with
// the reader's own expectation text, and the page's inline example is accepted.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "CheckHarness.h"
#include "check/CheckTexts.h"
#include "exchange/SaleRefusal.h"
#include "exchange/SaleWarnings.h"

namespace {

std::string Page() {
  std::ifstream in(SourcePath("docs/sale-file.md"));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* VerdictId(int status) {
  switch (status) {
    case 0: return "kabul";
    case 1: return "red";
    default: return "okunamadi";
  }
}

TEST(SaleFilePage, EveryListedExampleGetsTheStatedVerdictInBothLayouts) {
  const std::string page = Page();
  ASSERT_FALSE(page.empty());
  const std::regex row(R"(\| \[([^\]]+)\]\(examples/([^)]+)\) \|[^\n]*\| `(kabul|red|okunamadi)` \|)");
  std::set<std::string> listed;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it) {
    const std::string file = (*it)[2];
    const std::string stated = (*it)[3];
    EXPECT_EQ((*it)[1], file);
    listed.insert(file);
    for (const char* layout : {"basic", "detailed"}) {
      SCOPED_TRACE(file + " " + layout);
      CheckHarness check;
      const CheckOutput output = check.Run({"--layout", layout, SourcePath("docs/examples/" + file)});
      EXPECT_EQ(VerdictId(output.status), stated) << output.out;
    }
  }
  std::set<std::string> present;
  for (const auto& path : SaleFilesIn("docs/examples")) present.insert(std::filesystem::path(path).filename());
  EXPECT_EQ(listed, present) << "every example file is listed on the page, and only those";
  EXPECT_GE(listed.size(), 7u);
}

TEST(SaleFilePage, EveryRuleTheCheckerCanNameIsOnThePageWithItsExpectation) {
  const std::string page = Page();
  for (const SaleRule rule : kSaleRules) {
    const std::string id(SaleRuleId(rule));
    SCOPED_TRACE(id);
    const std::size_t at = page.find("| `" + id + "` |");
    ASSERT_NE(at, std::string::npos);
    const std::string line = page.substr(at, page.find('\n', at) - at);
    EXPECT_NE(line.find("| " + Utf16ToUtf8(SaleRuleExpectation(rule)) + " |"), std::string::npos) << line;
  }
  for (const char* id : {check_text::kInvoiceNumberRule, check_text::kRegisterRule, check_text::kProgramRule,
                         check_text::kCannotOpenRule}) {
    EXPECT_NE(page.find(std::string("| `") + id + "` |"), std::string::npos) << id;
  }
}

TEST(SaleFilePage, TheInlineExampleIsAccepted) {
  const std::string page = Page();
  const std::size_t start = page.find("```xml\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = page.find("```", start + 7);
  TempFolder own;
  PosixFileSystem files;
  ASSERT_TRUE(files.WriteFile(own.PathOf(u"sayfa.xml"), page.substr(start + 7, end - start - 7)));
  CheckHarness check;
  EXPECT_EQ(check.Run({own.NativePath() + "/sayfa.xml"}).status, 0);
}

TEST(SaleFilePage, EveryWarningIsOnThePageWithItsExpectation) {
  const std::string page = Page();
  for (const SaleWarningKind kind : kSaleWarnings) {
    const std::string id(SaleWarningId(kind));
    SCOPED_TRACE(id);
    const std::size_t at = page.find("| `" + id + "` |");
    ASSERT_NE(at, std::string::npos);
    const std::string line = page.substr(at, page.find('\n', at) - at);
    EXPECT_NE(line.find("| " + Utf16ToUtf8(SaleWarningExpectation(kind)) + " |"), std::string::npos) << line;
  }
}

// Every field the JSON report can carry is in the page's JSON table.
TEST(SaleFilePage, EveryJsonFieldIsListed) {
  const std::string page = Page();
  const std::size_t section = page.find("### JSON çıktısı");
  ASSERT_NE(section, std::string::npos);
  const std::string table = page.substr(section);
  TempFolder own;
  PosixFileSystem files;
  files.WriteFile(own.PathOf(u"uyari.xml"),
                  "<satis><fistipi>satis</fistipi><NAKIT>1</NAKIT><nakit>5</nakit><satirlar><satir><adi>A</adi>"
                  "<miktar>1</miktar><fiyat>5</fiyat><departman>1</departman></satir></satirlar></satis>");
  const std::vector<std::vector<std::string>> runs = {
      {"--json", SourcePath("docs/examples/nakit.xml"), SourcePath("docs/examples/red-miktar.xml"),
       own.NativePath() + "/uyari.xml", SourcePath("tests/fixtures/sale/not_xml.xml")},
      {"--json", "--strict", "--renk"},
  };
  std::set<std::string> keys;
  const std::regex key("\"([a-z_]+)\":");
  for (const auto& args : runs) {
    CheckHarness check;
    const std::string json = check.Run(args).out;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), key); it != std::sregex_iterator(); ++it) {
      keys.insert((*it)[1]);
    }
  }
  EXPECT_GE(keys.size(), 20u);
  for (const auto& k : keys) EXPECT_NE(table.find("`" + k + "`"), std::string::npos) << k;
}

// What the page says about an encoding declaration the bytes do not keep.
TEST(SaleFilePage, ADeclaredEncodingTheBytesBreakIsNotRead) {
  TempFolder own;
  PosixFileSystem files;
  files.WriteFile(own.PathOf(u"kodlama.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><satis><fistipi>satis</fistipi><nakit>5</nakit>"
                  "<satirlar><satir><adi>\xFE" "eker</adi><miktar>1</miktar><fiyat>5</fiyat><departman>1</departman>"
                  "</satir></satirlar></satis>");
  CheckHarness check;
  const CheckOutput output = check.Run({own.NativePath() + "/kodlama.xml"});
  EXPECT_EQ(output.status, 2) << output.out;
  EXPECT_NE(output.out.find("Kural: xml-okunamadi"), std::string::npos);
}

// The install package's acceptance sale files: the refused one is refused, the others print
// without a warning in either layout.
TEST(SaleFilePage, TheAcceptanceSaleFilesGetTheVerdictTheirNameSays) {
  const auto files = SaleFilesIn("packaging/deneme");
  ASSERT_EQ(files.size(), 5u);
  for (const auto& file : files) {
    const bool refused = file.find("red") != std::string::npos;
    for (const char* layout : {"basic", "detailed"}) {
      SCOPED_TRACE(file + " " + layout);
      CheckHarness check;
      const CheckOutput output = check.Run({"--strict", "--layout", layout, file});
      EXPECT_EQ(output.status, refused ? 1 : 0) << output.out;
    }
  }
}

}  // namespace
