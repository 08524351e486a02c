#pragma once
// Declarations of the library's exported C functions, for code linked with the static
// simulator (native tests) that calls them directly.
#include "device/ArApi.h"

extern "C" {
#define SIM_DECLARE_EXPORT(name, result, params) result AR_CALL name params;
AR_FUNCTIONS(SIM_DECLARE_EXPORT)
#undef SIM_DECLARE_EXPORT
}
