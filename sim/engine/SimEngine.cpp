#include "SimEngine.h"

#include "SimErrors.h"

namespace sim {

SimEngine::SimEngine() : SimEngine(SimConfig()) {}

SimEngine::SimEngine(SimConfig config) { Reset(std::move(config)); }

void SimEngine::Reset(SimConfig config) {
  config_ = std::move(config);
  journal_ = Journal(config_.journalPath);
  roll_ = PaperRoll(config_.rollPath);
  for (const std::string& note : config_.notes) journal_.Note(note);

  calls_.fill(0);
  ports_.clear();
  devices_.clear();
  serviceStarted_ = false;
  polls_ = 0;

  vatRates_ = config_.vatRates;
  sections_ = config_.sections;
  paymentTimeout_ = config_.paymentTimeout;

  zno_ = config_.zno;
  receiptno_ = config_.receiptno;
  zTaken_ = config_.zTaken;
  login_ = Login::None;
  day_ = DayTotals{};

  nextHandle_ = 1;
  open_.reset();
  last_.reset();
  voided_.clear();
}

std::optional<int> SimEngine::Injected(Fn fn) {
  const int call = ++calls_[static_cast<std::size_t>(fn)];
  if (const auto fault = config_.faults.find({fn, call}); fault != config_.faults.end()) {
    return fault->second;
  }
  if (const auto result = config_.results.find(fn); result != config_.results.end()) {
    return result->second;
  }
  return std::nullopt;
}

int SimEngine::Answer(const CallLine& call, int result) {
  journal_.Call(call.Finish(result));
  return result;
}

int SimEngine::Answer(const CallLine& call, int result, std::string_view out) {
  journal_.Call(call.Finish(result, out));
  return result;
}

const char* SimEngine::StrError(int code) {
  ++calls_[static_cast<std::size_t>(Fn::AR_strerror)];
  const char* text = ErrorText(code);
  journal_.Call(CallLine(FnName(Fn::AR_strerror)).Int(code).Finish(QuoteText(text)));
  return text;
}

}  // namespace sim
