#pragma once
// The exit request between two instances: WM_USER + 999 with both parameters 999999.
#include <cstdint>

inline constexpr unsigned kExitRequestMessage = 1024 + 999;
inline constexpr std::uintptr_t kExitRequestWParam = 999999;
inline constexpr std::intptr_t kExitRequestLParam = 999999;
