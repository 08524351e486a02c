// The metrics file as head office's monitoring reads it: Debian's node_exporter, its textfile
// collector pointed at the data folder's Metrics folder, scraped over HTTP while the real
// program pairs, prints, waits for the operator and exits. Run through node-exporter-run.sh,
// which lays the till's root where the exporter looks and starts the exporter first.
#include <winsock2.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "PairedTill.h"
#include "win32/SaleQuestionDialog.h"

namespace {

using namespace paired;
using Samples = std::map<std::string, double>;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// One GET over a fresh connection; the body, or nullopt with the reason.
std::optional<std::string> HttpGet(int port, const std::string& path, std::string* error) {
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) {
    *error = "WSAStartup failed";
    return std::nullopt;
  }
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) {
    *error = "socket: " + std::to_string(WSAGetLastError());
    return std::nullopt;
  }
  DWORD timeoutMs = kSendTimeoutMs;
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string response;
  if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    *error = "connect to 127.0.0.1:" + std::to_string(port) + ": " + std::to_string(WSAGetLastError());
  } else {
    const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    send(s, request.data(), static_cast<int>(request.size()), 0);
    char buffer[8192];
    for (int got; (got = recv(s, buffer, sizeof buffer, 0)) > 0;) response.append(buffer, static_cast<std::size_t>(got));
  }
  closesocket(s);
  const std::size_t body = response.find("\r\n\r\n");
  if (response.rfind("HTTP/1.", 0) != 0 || response.find(" 200 ") > 12 || body == std::string::npos) {
    if (error->empty()) *error = "not a 200 answer: " + response.substr(0, 200);
    return std::nullopt;
  }
  return response.substr(body + 4);
}

// "name{labels}" -> value, of the lines that are samples.
Samples Parse(const std::string& body) {
  Samples samples;
  std::istringstream lines(body);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.rfind(' ');
    if (space == std::string::npos) continue;
    samples[line.substr(0, space)] = std::strtod(line.c_str() + space + 1, nullptr);
  }
  return samples;
}

class NodeExporterE2eTest : public PairedTillTest {
 protected:
  void SetUp() override {
    PairedTillTest::SetUp();
    port_ = std::atoi(Env("NILO_E2E_METRICS_PORT").c_str());
    ASSERT_GT(port_, 0) << "run through tests/e2e/node-exporter-run.sh, which starts node_exporter";
    ASSERT_FALSE(Env("NILO_E2E_TILL_ROOT").empty()) << "run through tests/e2e/node-exporter-run.sh";
  }

  // Scrapes until `wanted` holds for the exporter's answer, in which the collector read the
  // folder without an error. Call it as ASSERT_NO_FATAL_FAILURE(ScrapeUntil(...)).
  void ScrapeUntil(const char* step, const std::function<bool(const Samples&)>& wanted) {
    std::string body, error;
    Samples last;
    const bool reached = PollUntil(kStartTimeoutMs, [&] {
      error.clear();
      const std::optional<std::string> got = HttpGet(port_, "/metrics", &error);
      if (!got) return false;
      body = *got;
      last = Parse(body);
      return last.count("node_textfile_scrape_error") && last.at("node_textfile_scrape_error") == 0 && wanted(last);
    });
    if (reached) return;
    std::string ours;
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("nilo_okc_", 0) == 0 || line.find("textfile") != std::string::npos) ours += line + "\n";
    }
    FAIL() << step << ": not seen in time. " << error << "\n" << ours;
  }

  std::string StatusValue(const std::string& key) const {
    const std::string text = ReadBytes(DataPath(L"NiloOKC.status")).value_or("");
    const std::size_t at = text.find("\r\n" + key + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size() + 3;
    return text.substr(start, text.find("\r\n", start) - start);
  }

  int port_ = 0;
};

bool Is(const Samples& m, const std::string& series, double value) {
  return m.count(series) && m.at(series) == value;
}

bool InState(const Samples& m, const char* state) {
  return Is(m, std::string("nilo_okc_state{state=\"") + state + "\"}", 1);
}

TEST_F(NodeExporterE2eTest, TheTextfileCollectorReadsTheMetricsWhileTheProgramPairsPrintsWaitsForTheOperatorAndExits) {
  ASSERT_TRUE(till.WriteSimConfig("roll = " + Narrow(till.RollPath()) + "\r\nstate = " + Narrow(till.StatePath()) +
                                  "\r\nkeypad = " + Narrow(till.KeypadPath()) +
                                  "\r\ndelay AR_add_item_to_basket = 400\r\n"));
  ASSERT_NO_FATAL_FAILURE(WriteSettings(false));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartPaired(nilo));

  ASSERT_NO_FATAL_FAILURE(ScrapeUntil("paired", [](const Samples& m) {
    bool built = false;
    for (const auto& [series, value] : m) built |= series.rfind("nilo_okc_build_info{arch=\"x64\",version=\"", 0) == 0 && value == 1;
    return built && InState(m, "HAZIR") && Is(m, "nilo_okc_register_paired", 1) &&
           Is(m, "nilo_okc_operator_waiting", 0) && Is(m, "nilo_okc_open_sale_since_seconds", 0) &&
           m.count("nilo_okc_start_time_seconds") && m.at("nilo_okc_start_time_seconds") > 1.7e9 &&
           Is(m, "nilo_okc_answers_total{result=\"done\"}", 0) && Is(m, "nilo_okc_last_answer_time_seconds", 0);
  }));
  EXPECT_EQ(StatusValue("Durum"), "HAZIR");

  // A sale printed: its .done, counted, and no file left waiting.
  ASSERT_TRUE(Drop(L"s1.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(WaitForResult(L"s1.done"));
  ASSERT_NO_FATAL_FAILURE(ScrapeUntil("printed", [](const Samples& m) {
    return InState(m, "HAZIR") && Is(m, "nilo_okc_answers_total{result=\"done\"}", 1) &&
           Is(m, "nilo_okc_answers_total{result=\"fail\"}", 0) && Is(m, "nilo_okc_sale_files_waiting", 0) &&
           m.count("nilo_okc_last_answer_time_seconds") && m.at("nilo_okc_last_answer_time_seconds") > 1.7e9 &&
           m.at("nilo_okc_last_answer_time_seconds") >= m.at("nilo_okc_start_time_seconds");
  }));
  EXPECT_EQ(StatusValue("SonCevap"), "s1.done");

  // A Z and a receipt rung by hand while s2's receipt is open: the operator is asked.
  ASSERT_TRUE(Drop(L"s2.xml", Example("01-plain-sale.xml")));
  ASSERT_TRUE(WaitForNumbers("s2.xml"));
  ASSERT_TRUE(TypeOnKeypad(till, "void\nz\nsale 4\n"));
  HWND dialog = WaitForQuestion(nilo, kStartTimeoutMs);
  ASSERT_TRUE(dialog) << "no question; log ends with " << Narrow(LastNonEmptyLogLine(nilo));
  ASSERT_NO_FATAL_FAILURE(ScrapeUntil("the operator asked", [](const Samples& m) {
    return InState(m, "OPERATOR_BEKLENIYOR") && Is(m, "nilo_okc_operator_waiting", 1) &&
           Is(m, "nilo_okc_register_paired", 1) && m.at("nilo_okc_open_sale_since_seconds") > 1.7e9 &&
           Is(m, "nilo_okc_sale_files_waiting", 1);
  }));
  EXPECT_EQ(StatusValue("Durum"), "OPERATOR_BEKLENIYOR");
  EXPECT_EQ(StatusValue("AcikSatis"), "s2.xml");

  PressDialogButton(dialog, IDC_SQ_NOT_PRINTED);
  ASSERT_TRUE(WaitForResult(L"s2.fail"));
  ASSERT_NO_FATAL_FAILURE(ScrapeUntil("the operator answered", [](const Samples& m) {
    return InState(m, "HAZIR") && Is(m, "nilo_okc_operator_waiting", 0) &&
           Is(m, "nilo_okc_open_sale_since_seconds", 0) && Is(m, "nilo_okc_answers_total{result=\"fail\"}", 1) &&
           Is(m, "nilo_okc_failures_total{code=\"OPERATOR_NOT_PRINTED\"}", 1) &&
           Is(m, "nilo_okc_failures_total{code=\"DEVICE_REFUSED\"}", 0) && Is(m, "nilo_okc_sale_files_waiting", 0);
  }));

  EXPECT_EQ(ExitByRequest(nilo), std::optional<DWORD>(0));
  ASSERT_NO_FATAL_FAILURE(ScrapeUntil("closed", [](const Samples& m) {
    return InState(m, "KAPANDI") && Is(m, "nilo_okc_register_paired", 0) &&
           m.at("nilo_okc_status_write_time_seconds") >= m.at("nilo_okc_last_answer_time_seconds");
  }));
  EXPECT_EQ(StatusValue("Durum"), "KAPANDI");
}

}  // namespace
