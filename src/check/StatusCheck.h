#pragma once
// nilo-check --durum: NiloOKC.status read for a remote-management tool's script check, in the
// monitoring-plugin convention: one line of text, performance data after "|", and the exit
// status 0 ready, 1 warning, 2 critical, 3 unknown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/outside/StatusFile.h"
#include "check/CheckOutput.h"

class Clock;
class CodePage;
class FileSystem;

enum class StatusLevel { Ok = 0, Warning = 1, Critical = 2, Unknown = 3 };

struct StatusCheckOptions {
  std::u16string dataFolder;
  std::int64_t staleSeconds = 180;     // a status file older than this: critical
  std::int64_t operatorSeconds = 300;  // a sale's outcome open longer than this: warning
  bool help = false;
};

// Whether the command line asks for the status check rather than a sale file check.
bool WantsStatusCheck(const std::vector<std::u16string>& args);
// nullopt with a Turkish reason in `error` for a command line the check cannot follow.
std::optional<StatusCheckOptions> ParseStatusCheckOptions(const std::vector<std::u16string>& args,
                                                          std::u16string& error);

// What a state says before the times are looked at; nullopt for a state the check does not know.
std::optional<StatusLevel> LevelOfState(RunState state);

CheckOutput RunStatusCheck(const std::vector<std::u16string>& args, const FileSystem& files,
                           const CodePage& codePage, const Clock& clock);
