#include "app/outside/StatusMetrics.h"

#include "common/Utf.h"
#include "app/outside/FailReason.h"
#include "app/outside/ProgramStatus.h"

namespace {

const MetricText& Metric(std::string_view name) {
  for (const MetricText& metric : kStatusMetrics) {
    if (metric.name == name) return metric;
  }
  return kStatusMetrics[0];
}

// HELP text: backslash and line feed escaped.
std::string HelpText(std::string_view utf8) {
  std::string text;
  for (const char c : utf8) {
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\n') {
      text += "\\n";
    } else {
      text += c;
    }
  }
  return text;
}

class Exposition {
 public:
  // The HELP and TYPE lines; the samples follow.
  void Family(std::string_view name) {
    const MetricText& metric = Metric(name);
    text_ += "# HELP " + std::string(metric.name) + " " + HelpText(metric.help) + "\n";
    text_ += "# TYPE " + std::string(metric.name) + " " + std::string(metric.type) + "\n";
  }
  void Sample(std::string_view name, std::string_view labels, std::int64_t value) {
    text_ += std::string(name);
    if (!labels.empty()) text_ += "{" + std::string(labels) + "}";
    text_ += " " + std::to_string(value) + "\n";
  }
  void One(std::string_view name, std::int64_t value) {
    Family(name);
    Sample(name, {}, value);
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

std::string Label(std::string_view name, std::string_view utf8) {
  return std::string(name) + "=\"" + MetricLabelValue(utf8) + "\"";
}

}  // namespace

std::string MetricLabelValue(std::string_view utf8) {
  std::string value;
  for (const char c : utf8) {
    if (c == '\\') {
      value += "\\\\";
    } else if (c == '"') {
      value += "\\\"";
    } else if (c == '\n') {
      value += "\\n";
    } else {
      value += c;
    }
  }
  return value;
}

std::string StatusMetricsText(const ProgramStatus& status, bool paired, std::int64_t writeUnixSeconds) {
  Exposition out;
  out.Family("nilo_okc_build_info");
  out.Sample("nilo_okc_build_info",
             Label("version", Utf16ToUtf8(status.version)) + "," + Label("arch", Utf16ToUtf8(status.architecture)), 1);
  out.One("nilo_okc_start_time_seconds", status.startUnix);

  out.Family("nilo_okc_state");
  for (const RunState state : kRunStates) {
    out.Sample("nilo_okc_state", Label("state", RunStateId(state)), state == ShownRunState(status) ? 1 : 0);
  }
  out.One("nilo_okc_register_paired", paired && status.state != RunState::Stopped ? 1 : 0);
  out.One("nilo_okc_operator_waiting", status.state == RunState::WaitingForOperator ? 1 : 0);
  out.One("nilo_okc_open_sale_since_seconds", status.open ? status.open->sinceUnix : 0);

  out.Family("nilo_okc_answers_total");
  out.Sample("nilo_okc_answers_total", Label("result", "done"), status.answersDone);
  out.Sample("nilo_okc_answers_total", Label("result", "fail"), status.answersFail);
  // Every code from the start, so that a rate over a code's first failure sees it rise from 0.
  out.Family("nilo_okc_failures_total");
  for (const FailCode code : kFailCodes) {
    const auto counted = status.failures.find(code);
    out.Sample("nilo_okc_failures_total", Label("code", FailCodeId(code)),
               counted == status.failures.end() ? 0 : counted->second);
  }
  out.One("nilo_okc_last_answer_time_seconds", status.lastAnswerUnix);
  out.One("nilo_okc_sale_files_waiting", status.saleFilesWaiting);
  out.One("nilo_okc_status_write_time_seconds", writeUnixSeconds);
  return out.Take();
}
