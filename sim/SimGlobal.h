#pragma once
// The one register behind the exported AR_ functions of this process. It is configured
// from the environment on first use; native tests start it over with Global().Reset(config)
// while no other thread calls the library.
#include "engine/SimEngine.h"

namespace sim {

SimEngine& Global();

}  // namespace sim
