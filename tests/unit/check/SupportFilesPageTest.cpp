// The format page names every key, code and state the program writes into the reason and status
// files, with the flags the program gives each code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CheckHarness.h"
#include "app/outside/FailReason.h"
#include "app/outside/StatusFile.h"
#include "app/outside/StatusMetrics.h"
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
    const std::string permanent = code == FailCode::DeviceRefused ? "1, fiş açılamadıysa 0"
                                  : PermanentByCode(code)         ? "1"
                                                                  : "0";
    EXPECT_TRUE(row.ends_with("| 1 | " + permanent + " |")) << row;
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

// The example clients turn every state into words for the cashier: a state they do not know
// would reach the cashier as a bare code.
TEST(SupportFilesPage, BothExampleClientsHaveACashierTextForEveryState) {
  const struct {
    const char* path;
    const char* before;  // how a row of the client's table of texts starts and goes on
    const char* after;
  } clients[] = {{"examples/clients/nilo_client.py", "\"", "\":"}, {"examples/clients/NiloClient.cs", "{ \"", "\","}};
  for (const auto& [client, before, after] : clients) {
    std::ifstream in(SourcePath(client));
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty()) << client;
    for (const RunState state : kRunStates) {
      EXPECT_NE(text.str().find(before + std::string(RunStateId(state)) + after), std::string::npos)
          << client << " " << RunStateId(state);
    }
  }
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
