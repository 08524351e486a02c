#pragma once
// Where the library's process-wide register takes its settings from: the file named by
// NILO_SIM_CONFIG (no variable or no file: defaults), with NILO_SIM_JOURNAL and
// NILO_SIM_ROLL naming the journal and the roll when the file does not.
#include "SimConfig.h"

namespace sim {

SimConfig ConfigFromEnvironment();

}  // namespace sim
