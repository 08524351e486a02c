#pragma once
// Declarations of the library's exported C functions, for code linked with the static
// simulator (native tests) that calls them directly.
#include "device/ArApi.h"

extern "C" {
#define SIM_DECLARE_EXPORT(name, result, params) result AR_CALL name params;
AR_FUNCTIONS(SIM_DECLARE_EXPORT)
#undef SIM_DECLARE_EXPORT
}

namespace sim {

// The exported functions as the table the program fills when it loads the library.
inline ArApi ExportedApi() {
  ArApi api;
#define SIM_BIND_EXPORT(name, result, params) api.name = &::name;
  AR_FUNCTIONS(SIM_BIND_EXPORT)
#undef SIM_BIND_EXPORT
  return api;
}

}  // namespace sim
