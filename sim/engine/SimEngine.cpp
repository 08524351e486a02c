#include "SimEngine.h"

#include <chrono>
#include <thread>

#include "SimErrors.h"
#include "SimFiles.h"

namespace sim {

SimEngine::SimEngine() : SimEngine(SimConfig()) {}

SimEngine::SimEngine(SimConfig config) { Reset(std::move(config)); }

void SimEngine::Reset(SimConfig config) {
  config_ = std::move(config);
  journal_ = Journal(config_.journalPath);
  roll_ = PaperRoll();  // closed before the state may cut it back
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
  lost_.reset();
  savedState_.clear();
  keypadDone_ = 0;
  LoadState();
  firstHandle_ = nextHandle_;
  roll_ = PaperRoll(config_.rollPath);
}

std::optional<int> SimEngine::Injected(Fn fn) {
  const int call = ++calls_[static_cast<std::size_t>(fn)];
  current_ = fn;
  lost_.reset();
  if (KeypadDue(fn)) RunKeypad();  // a person at the register does not wait for the cable
  // The cable is out: nothing reaches the register.
  if (!config_.unpluggedPath.empty() && FileExistsAt(config_.unpluggedPath)) {
    return err::kCommunication;
  }
  if (const auto fault = config_.faults.find({fn, call}); fault != config_.faults.end()) {
    return fault->second;
  }
  if (const auto result = config_.results.find(fn); result != config_.results.end()) {
    return result->second;
  }
  if (const auto lost = config_.lost.find({fn, call}); lost != config_.lost.end()) {
    lost_ = lost->second;
  }
  return std::nullopt;
}

bool SimEngine::KeypadDue(Fn fn) const {
  if (!config_.keypadBeforeItem) return true;
  return fn == Fn::AR_add_item_to_basket && open_ &&
         open_->items.size() + 1 == static_cast<std::size_t>(*config_.keypadBeforeItem);
}

int SimEngine::Answer(const CallLine& call, int result) { return Answer(call, result, {}); }

// A lost answer is journaled as the program got it, with what the register did after it.
int SimEngine::Answer(const CallLine& call, int result, std::string_view out) {
  std::string line = out.empty() ? call.Finish(lost_.value_or(result))
                                 : call.Finish(lost_.value_or(result), out);
  if (lost_) line += " lost=" + std::to_string(result);
  journal_.Call(line);
  const int answer = lost_.value_or(result);
  lost_.reset();
  Settle();
  return answer;
}

void SimEngine::Settle() {
  if (!config_.statePath.empty()) {
    std::string text = StateText();
    if (text != savedState_ && ReplaceWholeFile(config_.statePath, text)) {
      savedState_ = std::move(text);
    }
  }
  if (const auto delay = config_.delaysMs.find(current_); delay != config_.delaysMs.end()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(delay->second));
  }
}

const char* SimEngine::StrError(int code) {
  ++calls_[static_cast<std::size_t>(Fn::AR_strerror)];
  const char* text = ErrorText(code);
  journal_.Call(CallLine(FnName(Fn::AR_strerror)).Int(code).Finish(QuoteText(text)));
  return text;
}

}  // namespace sim
