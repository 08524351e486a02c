// The format page names every key, code and state the program writes into the reason and status
// files, with the retry flag the program gives each code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CheckHarness.h"
#include "app/FailReason.h"
#include "app/StatusFile.h"
#include "app/StatusMetrics.h"
#include "fakes/AppHarness.h"

namespace {

std::string Page() {
  std::ifstream in(SourcePath("docs/sale-file.md"));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The table row starting with the backticked name, or empty.
std::string Row(const std::string& page, std::string_view name) {
  const std::size_t at = page.find("| `" + std::string(name) + "` |");
  return at == std::string::npos ? std::string() : page.substr(at, page.find('\n', at) - at);
}

TEST(SupportFilesPage, EveryReasonCodeIsListedWithItsRetryFlagAndEveryKeyIsExplained) {
  const std::string page = Page();
  for (const FailCode code : kFailCodes) {
    const std::string row = Row(page, FailCodeId(code));
    ASSERT_FALSE(row.empty()) << FailCodeId(code);
    EXPECT_EQ(row.substr(row.size() - 5), Retryable(code) ? "| 1 |" : "| 0 |") << row;
  }
  SaleRefusal refusal{SaleRule::LineQuantity, u"satis/satirlar/satir/miktar", 2, u"iki", u"sayı"};
  FailReason all{FailCode::DeviceRefused, -5, u"metin", u"mesaj", refusal};
  for (const auto& [key, value] : FailReasonLines(all)) EXPECT_FALSE(Row(page, key).empty()) << key;
}

TEST(SupportFilesPage, EveryStatusKeyAndStateIsListed) {
  const std::string page = Page();
  AppHarness app;
  for (const auto& [key, value] : StatusLines(app.ctx, u"")) EXPECT_FALSE(Row(page, key).empty()) << key;
  for (const RunState state : kRunStates) EXPECT_FALSE(Row(page, RunStateId(state)).empty()) << RunStateId(state);
}

TEST(SupportFilesPage, EveryMetricIsListedWithItsTypeAndTheAlertRulesUseOnlyThem) {
  const std::string page = Page();
  for (const MetricText& metric : kStatusMetrics) {
    const std::string row = Row(page, metric.name);
    ASSERT_FALSE(row.empty()) << metric.name;
    EXPECT_NE(row.find("| " + std::string(metric.type) + " |"), std::string::npos) << row;
  }
  const std::size_t rules = page.find("```yaml");
  ASSERT_NE(rules, std::string::npos);
  const std::string yaml = page.substr(rules, page.find("```", rules + 3) - rules);
  std::size_t named = 0;
  for (std::size_t at = 0; (at = yaml.find("nilo_okc_", at)) != std::string::npos; ++at) {
    const std::size_t end = yaml.find_first_not_of("abcdefghijklmnopqrstuvwxyz_", at);
    const std::string name = yaml.substr(at, end - at);
    bool known = false;
    for (const MetricText& metric : kStatusMetrics) known |= metric.name == name;
    EXPECT_TRUE(known) << name;
    named += known;
    at = end;
  }
  EXPECT_GE(named, 3u);
}

}  // namespace
