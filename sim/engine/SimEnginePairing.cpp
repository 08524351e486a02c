// Pairing: serial interface, device, service, the paired poll.
#include <algorithm>
#include <cctype>

#include "SimEngine.h"
#include "SimErrors.h"
#include "SimFiles.h"

namespace sim {
namespace {

constexpr int kHighestPort = 256;

// "COM" (any letter case) followed by a port number 1..256.
bool IsPortName(std::string_view name) {
  if (name.size() < 4 || name.size() > 6) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return false;
  }
  int number = 0;
  for (char c : name.substr(3)) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= kHighestPort;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

int SimEngine::ConfigAddSerialInterface(const char* port) {
  CallLine call(FnName(Fn::AR_config_add_serial_interface));
  call.Text(port);
  if (const auto code = Injected(Fn::AR_config_add_serial_interface)) return Answer(call, *code);
  if (!port) return Answer(call, err::kMissingArgument);
  if (!IsPortName(port)) return Answer(call, err::kPortNotFound);
  const std::string name = Upper(port);
  if (Contains(ports_, name)) return Answer(call, err::kPortAlreadyOpen);
  ports_.push_back(name);
  return Answer(call, err::kOk);
}

int SimEngine::ConfigAddDevice(const char* id) {
  CallLine call(FnName(Fn::AR_config_add_device));
  call.Text(id);
  if (const auto code = Injected(Fn::AR_config_add_device)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  if (*id == '\0') return Answer(call, err::kInvalidDeviceId);
  if (ports_.empty()) return Answer(call, err::kNoSerialInterface);
  if (Contains(devices_, id)) return Answer(call, err::kDeviceAlreadyAdded);
  devices_.emplace_back(id);
  return Answer(call, err::kOk);
}

int SimEngine::StartService() {
  CallLine call(FnName(Fn::AR_start_service));
  if (const auto code = Injected(Fn::AR_start_service)) return Answer(call, *code);
  if (devices_.empty()) return Answer(call, err::kNoDevice);
  serviceStarted_ = true;
  return Answer(call, err::kOk);
}

int SimEngine::IsDevicePaired(const char* id) {
  CallLine call(FnName(Fn::AR_is_device_paired));
  call.Text(id);
  if (const auto code = Injected(Fn::AR_is_device_paired)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  if (!serviceStarted_) return Answer(call, err::kServiceNotStarted);
  if (!Contains(devices_, id)) return Answer(call, err::kUnknownDevice);
  // Off, the register never answers the library's call; the port and the service are ours.
  if (!config_.switchedOffPath.empty() && FileExistsAt(config_.switchedOffPath)) return Answer(call, 0);
  ++polls_;
  const bool paired = config_.pairedAfter && polls_ > *config_.pairedAfter;
  return Answer(call, paired ? 1 : 0);
}

int SimEngine::ConfigRemoveDevice(const char* id) {
  CallLine call(FnName(Fn::AR_config_remove_device));
  call.Text(id);
  if (const auto code = Injected(Fn::AR_config_remove_device)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  const auto found = std::find(devices_.begin(), devices_.end(), id);
  if (found == devices_.end()) return Answer(call, err::kUnknownDevice);
  devices_.erase(found);
  return Answer(call, err::kOk);
}

}  // namespace sim
