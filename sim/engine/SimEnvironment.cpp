#include "SimEnvironment.h"

#include "JournalFormat.h"
#include "SimFiles.h"

namespace sim {

SimConfig ConfigFromEnvironment() {
  SimConfig config;
  if (const auto path = EnvironmentValue("NILO_SIM_CONFIG"); path && !path->empty()) {
    if (const auto text = ReadWholeFile(*path)) {
      config = ParseSimConfig(*text);
    } else {
      config.notes.push_back("config file " + QuoteText(*path) + " not readable, defaults used");
    }
  }
  if (config.journalPath.empty())
    config.journalPath = EnvironmentValue("NILO_SIM_JOURNAL").value_or("");
  if (config.rollPath.empty()) config.rollPath = EnvironmentValue("NILO_SIM_ROLL").value_or("");
  return config;
}

}  // namespace sim
