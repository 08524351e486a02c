// Metrics\nilo_okc.prom: the status file in the Prometheus text format, written with it. The
// values agree with NiloOKC.status in every state, the counters never go back within a run,
// and the text is what a textfile collector takes (UTF-8, LF, HELP and TYPE, escaped labels).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "app/outside/StatusFile.h"
#include "app/outside/StatusMetrics.h"
#include "common/Utf.h"
#include "fakes/AppHarness.h"
#include "fakes/SaleFixtures.h"

namespace {

using Samples = std::map<std::string, long long>;

// "name{labels}" -> value; every line checked against the format on the way.
Samples Parse(const std::string& text) {
  Samples samples;
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
  static const std::regex sample(R"(([a-z_]+)(\{[^}]*\})? (-?[0-9]+))");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# ", 0) == 0) continue;
    std::smatch m;
    if (!std::regex_match(line, m, sample)) {
      ADD_FAILURE() << "not a sample line: " << line;
      continue;
    }
    EXPECT_TRUE(samples.emplace(m[1].str() + m[2].str(), std::stoll(m[3].str())).second) << "twice: " << line;
  }
  return samples;
}

struct MetricsApp : AppHarness {
  MetricsApp() {
    clock.SetLocal({2026, 3, 7, 9, 0, 0, 0});
    clock.SetNowMs(1000000);
    clock.SetUnixMs(kStartUnix * 1000);
    StartStatus(ctx);
  }
  static constexpr long long kStartUnix = 1772863200;  // 2026-03-07 06:00:00 UTC

  std::string Status(const char* key) const {
    const auto bytes = files.ReadFile(ctx.DataPath(kStatusFileName));
    return bytes ? Utf16ToUtf8(KeyValueOf(*bytes, key, codePage)) : "<no file>";
  }
  std::string MetricsFile() const {
    return ReadDataFile(std::u16string(kMetricsFolderName) + u"\\" + kMetricsFileName);
  }
  Samples Metrics() const { return Parse(MetricsFile()); }
  void Tick() { SettleStatusAfterPoll(ctx, road.ProcessNextSale()); }
  // Later by ms on both clocks; local time follows by whole seconds from 09:00:00.
  void Later(std::int64_t ms) {
    clock.Advance(ms);
    elapsedMs += ms;
    const std::int64_t s = elapsedMs / 1000;
    clock.SetLocal({2026, 3, 7, 9 + static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                    static_cast<int>(s % 60), 0});
  }
  std::int64_t elapsedMs = 0;
};

// A local time of the status file on the test's day as Unix seconds (the test's zone is UTC+3);
// 0 for none, as the metrics say it.
long long UnixOf(const std::string& text) {
  if (text.empty()) return 0;
  EXPECT_EQ(text.substr(0, 11), "2026-03-07 ");
  const int h = std::stoi(text.substr(11, 2)), m = std::stoi(text.substr(14, 2)), s = std::stoi(text.substr(17, 2));
  return MetricsApp::kStartUnix + (h - 9) * 3600 + m * 60 + s;
}

// What the status file says, read back from the metrics.
void ExpectAgreement(const MetricsApp& app, const std::string& step) {
  SCOPED_TRACE(step);
  const Samples m = app.Metrics();
  const std::string state = app.Status("Durum");
  int ones = 0;
  for (const RunState s : kRunStates) {
    const std::string id(RunStateId(s));
    ASSERT_TRUE(m.count("nilo_okc_state{state=\"" + id + "\"}")) << id;
    const long long value = m.at("nilo_okc_state{state=\"" + id + "\"}");
    ones += value == 1;
    EXPECT_EQ(value, id == state ? 1 : 0) << id;
  }
  EXPECT_EQ(ones, 1);
  EXPECT_EQ(m.at("nilo_okc_operator_waiting"), state == "OPERATOR_BEKLENIYOR" ? 1 : 0);
  EXPECT_EQ(m.at("nilo_okc_register_paired"),
            state == "HAZIR" || state == "FIS_YAZDIRILIYOR" || state == "OKC_BEKLENIYOR" ||
                    state == "OPERATOR_BEKLENIYOR" || state == "RAPOR_VEYA_KISIM_AKTARIMI"
                ? 1
                : 0);
  EXPECT_EQ(m.at("nilo_okc_open_sale_since_seconds"), UnixOf(app.Status("AcikSatisBaslangic")));
  EXPECT_EQ(m.at("nilo_okc_last_answer_time_seconds"), UnixOf(app.Status("SonCevapZamani")));
  EXPECT_EQ(m.at("nilo_okc_start_time_seconds"), UnixOf(app.Status("Baslangic")));
  EXPECT_EQ(m.at("nilo_okc_status_write_time_seconds"), UnixOf(app.Status("YazmaZamani")));
  EXPECT_GE(m.at("nilo_okc_answers_total{result=\"done\"}"), std::stoll(app.Status("BugunDone")));
}

TEST(StatusMetrics, AgreeWithTheStatusFileThroughPairingASaleAnOpenOutcomeTheOperatorAndTheExit) {
  MetricsApp app;
  ExpectAgreement(app, "starting");
  EXPECT_EQ(app.Metrics().at("nilo_okc_register_paired"), 0);

  app.Later(2000);
  app.ctx.flags.DeviceReady = false;
  SetRunState(app.ctx, RunState::NotPaired);
  ExpectAgreement(app, "not paired");

  app.Later(2000);
  app.ctx.flags.DeviceReady = true;
  SetRunState(app.ctx, RunState::Idle);
  ExpectAgreement(app, "idle");

  // Printing, then the cable out: the outcome stays open until the register answers.
  app.PutDataFile(u"s1.xml", SaleFixture("example.xml"));
  Samples whilePrinting;
  app.view.onProcessMessages = [&] {
    if (!whilePrinting.empty()) return;
    whilePrinting = app.Metrics();
    ExpectAgreement(app, "printing");
    app.SetCable(false);
  };
  app.Later(1000);
  app.Tick();
  app.view.onProcessMessages = nullptr;
  EXPECT_EQ(whilePrinting.at("nilo_okc_state{state=\"FIS_YAZDIRILIYOR\"}"), 1);
  EXPECT_EQ(whilePrinting.at("nilo_okc_sale_files_waiting"), 1);
  ExpectAgreement(app, "waiting for the register");
  const long long openSince = MetricsApp::kStartUnix + 5;
  EXPECT_EQ(app.Metrics().at("nilo_okc_open_sale_since_seconds"), openSince);

  // The operator is asked about the same sale: the open outcome keeps its start.
  app.Later(60000);
  SetRunState(app.ctx, RunState::WaitingForOperator);
  ExpectAgreement(app, "waiting for the operator");
  EXPECT_EQ(app.Metrics().at("nilo_okc_operator_waiting"), 1);
  EXPECT_EQ(app.Metrics().at("nilo_okc_open_sale_since_seconds"), openSince);

  app.SetCable(true);
  app.Later(1000);
  app.Tick();  // the register answers: not printed
  ASSERT_TRUE(app.DataFileExists(u"s1.fail"));
  ExpectAgreement(app, "answered");
  Samples m = app.Metrics();
  EXPECT_EQ(m.at("nilo_okc_answers_total{result=\"fail\"}"), 1);
  EXPECT_EQ(m.at("nilo_okc_failures_total{code=\"NOT_COMPLETED\"}") +
                m.at("nilo_okc_failures_total{code=\"INTERRUPTED\"}") +
                m.at("nilo_okc_failures_total{code=\"DEVICE_REFUSED\"}"),
            1);
  EXPECT_EQ(m.at("nilo_okc_last_answer_time_seconds"), app.clock.UnixMs() / 1000);
  EXPECT_EQ(m.at("nilo_okc_open_sale_since_seconds"), 0);
  EXPECT_EQ(m.at("nilo_okc_sale_files_waiting"), 0);

  app.Later(1000);
  SetRunState(app.ctx, RunState::DeviceOperation);
  ExpectAgreement(app, "a report");
  app.Later(1000);
  StopStatus(app.ctx);
  ExpectAgreement(app, "stopped");
  EXPECT_EQ(app.Metrics().at("nilo_okc_register_paired"), 0) << "a closed program holds no pairing";
}

TEST(StatusMetrics, CountersCountFromTheStartAcrossMidnightAndByReasonCode) {
  MetricsApp app;
  app.ctx.flags.DeviceReady = true;
  SetRunState(app.ctx, RunState::Idle);
  const struct Drop {
    const char16_t* name;
    std::string bytes;
    const char* code;  // nullptr: printed
  } drops[] = {
      {u"a.xml", SaleFixture("example.xml"), nullptr},
      {u"b.xml", SaleFixture("line_bad_quantity.xml"), "FILE_REFUSED"},
      {u"c.xml", "<satis><fistipi>", "FILE_UNREADABLE"},
      {u"d.xml", SaleFixture("line_bad_quantity.xml"), "FILE_REFUSED"},
  };
  // Dropped together: the first pass sees four waiting, each answer takes one away.
  for (const Drop& d : drops) app.PutDataFile(d.name, d.bytes);
  int waiting = 4;
  for (const Drop& d : drops) {
    SCOPED_TRACE(Utf16ToUtf8(d.name));
    // The last two are answered after midnight: the day's counts start again, the totals not.
    if (d.name[0] == u'c') {
      app.clock.SetLocal({2026, 3, 8, 0, 0, 1, 0});
      app.clock.Advance(15 * 3600 * 1000);
    }
    app.watch.Signal();
    app.Tick();
    ASSERT_TRUE(app.DataFileExists(std::u16string(d.name).replace(2, 3, d.code ? u"fail" : u"done")));
    EXPECT_EQ(app.Metrics().at("nilo_okc_sale_files_waiting"), --waiting);
  }
  const Samples m = app.Metrics();
  EXPECT_EQ(app.Status("BugunDone"), "0");
  EXPECT_EQ(app.Status("BugunFail"), "2");
  EXPECT_EQ(m.at("nilo_okc_answers_total{result=\"done\"}"), 1);
  EXPECT_EQ(m.at("nilo_okc_answers_total{result=\"fail\"}"), 3);
  EXPECT_EQ(m.at("nilo_okc_failures_total{code=\"FILE_REFUSED\"}"), 2);
  EXPECT_EQ(m.at("nilo_okc_failures_total{code=\"FILE_UNREADABLE\"}"), 1);
  long long failures = 0;
  for (const FailCode code : kFailCodes) {
    const std::string series = "nilo_okc_failures_total{code=\"" + std::string(FailCodeId(code)) + "\"}";
    ASSERT_TRUE(m.count(series)) << "every code from the start: " << series;
    failures += m.at(series);
  }
  EXPECT_EQ(failures, m.at("nilo_okc_answers_total{result=\"fail\"}"));
}

TEST(StatusMetrics, TheTextHasHelpAndTypeForEveryMetricAndEscapesItsLabels) {
  ProgramStatus status;
  status.version = u"1.0 \"beta\\2\"\nx";
  status.architecture = u"x64";
  status.state = RunState::Idle;
  const std::string text = StatusMetricsText(status, true, 1772863200);
  EXPECT_NE(text.find("nilo_okc_build_info{version=\"1.0 \\\"beta\\\\2\\\"\\nx\",arch=\"x64\"} 1\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nnilo_okc_status_write_time_seconds 1772863200\n"), std::string::npos);
  const std::regex name("[a-zA-Z_:][a-zA-Z0-9_:]*");
  for (const MetricText& metric : kStatusMetrics) {
    SCOPED_TRACE(std::string(metric.name));
    EXPECT_TRUE(std::regex_match(std::string(metric.name), name));
    EXPECT_EQ(metric.name.rfind("nilo_okc_", 0), 0u);
    EXPECT_EQ(metric.type == "counter", metric.name.ends_with("_total"));
    const std::string help = "# HELP " + std::string(metric.name) + " ";
    const std::string type = "# TYPE " + std::string(metric.name) + " " + std::string(metric.type) + "\n";
    ASSERT_NE(text.find(help), std::string::npos);
    EXPECT_EQ(text.find(help), text.rfind(help)) << "once";
    EXPECT_NE(text.find(type), std::string::npos);
    // The samples follow their TYPE line.
    EXPECT_EQ(text.find("\n" + std::string(metric.name)) > text.find(type), true);
  }
  EXPECT_EQ(MetricLabelValue("a\\b\"c\nd"), "a\\\\b\\\"c\\nd");
}

TEST(StatusMetrics, AFileThatCannotBeWrittenIsSaidOnceAndNeverStopsTheStatusFile) {
  MetricsApp app;
  const std::filesystem::path folder = app.temp.NativePath() + "/KASA1.kasiyer/Metrics";
  std::filesystem::remove_all(folder);
  { std::ofstream blocker(folder); }  // a file where the folder should be
  app.ctx.flags.DeviceReady = true;
  for (const RunState state : {RunState::Idle, RunState::DeviceOperation, RunState::Idle}) {
    app.Later(1000);
    SetRunState(app.ctx, state);
    EXPECT_EQ(app.Status("Durum"), std::string(RunStateId(state)));
  }
  EXPECT_EQ(std::count_if(app.view.log.begin(), app.view.log.end(),
                          [](const std::u16string& l) { return l.rfind(u"İzleme (metrik) dosyası yazılamadı", 0) == 0; }),
            1);
  // Tried again with the next write, not on every look.
  const std::string writtenAt = app.Status("YazmaZamani");
  app.Later(1000);
  RefreshStatus(app.ctx);
  EXPECT_EQ(app.Status("YazmaZamani"), writtenAt);
  std::filesystem::remove(folder);
  app.Later(1000);
  SetRunState(app.ctx, RunState::DeviceOperation);
  ExpectAgreement(app, "the folder made once it could be");
}

TEST(StatusMetrics, AChangeOnlyTheMetricsShowIsWrittenAtOnce) {
  MetricsApp app;
  app.ctx.flags.DeviceReady = true;
  SetRunState(app.ctx, RunState::Idle);
  const long long before = app.Metrics().at("nilo_okc_status_write_time_seconds");
  // Files dropped while the program is looking elsewhere: the listing finds them, the
  // metrics file says so before the minute's rewrite.
  NoteSaleFilesListed(app.ctx, 3);
  app.Later(1000);
  RefreshStatus(app.ctx);
  EXPECT_EQ(app.Metrics().at("nilo_okc_sale_files_waiting"), 3);
  EXPECT_EQ(app.Metrics().at("nilo_okc_status_write_time_seconds"), before + 1);
  app.Later(1000);
  RefreshStatus(app.ctx);
  EXPECT_EQ(app.Metrics().at("nilo_okc_status_write_time_seconds"), before + 1) << "nothing changed";
}

}  // namespace
