#include "SimFunctions.h"

namespace sim {
namespace {

constexpr std::string_view kNames[] = {
#define SIM_FN_NAME(name, result, params) #name,
    AR_FUNCTIONS(SIM_FN_NAME)
#undef SIM_FN_NAME
};
static_assert(std::size(kNames) == kFnCount);

}  // namespace

std::string_view FnName(Fn fn) { return kNames[static_cast<std::size_t>(fn)]; }

std::optional<Fn> FnByName(std::string_view name) {
  for (std::size_t i = 0; i < kFnCount; ++i) {
    if (kNames[i] == name) return static_cast<Fn>(i);
  }
  return std::nullopt;
}

}  // namespace sim
