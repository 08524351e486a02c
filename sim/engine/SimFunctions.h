#pragma once
// The library's functions as an enumeration, for call counting, fault injection and names.
#include <cstddef>
#include <optional>
#include <string_view>

#include "device/ArApi.h"

namespace sim {

enum class Fn : int {
#define SIM_FN_ENUM(name, result, params) name,
  AR_FUNCTIONS(SIM_FN_ENUM)
#undef SIM_FN_ENUM
};

inline constexpr std::size_t kFnCount = static_cast<std::size_t>(kArFunctionCount);

std::string_view FnName(Fn fn);
std::optional<Fn> FnByName(std::string_view name);

}  // namespace sim
