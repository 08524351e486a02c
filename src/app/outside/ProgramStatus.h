#pragma once
// What NiloOKC.status says (StatusFile.h), as the program keeps it between writes: the state,
// the day's counts, the last answer and error.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/outside/FailReason.h"
#include "app/sale/SaleRecord.h"

enum class RunState {
  Starting,            // before the pairing has ended
  NotPaired,           // the pairing failed; no sale is taken
  Idle,                // paired, waiting for sale files
  Printing,            // a sale is on the register
  WaitingForRegister,  // a sale's outcome is open until the register gives its numbers
  WaitingForOperator,  // a sale's outcome is open until the operator decides
  DeviceOperation,     // an X or Z report or the section table transfer
  Stopped,             // ended normally
  // Shown in place of Idle (and the damaged record also of WaitingForOperator) while they hold:
  FolderUnreadable,    // the data folder cannot be listed: no sale is taken
  RecordDamaged,       // the sale record was damaged: the operator decides the files one by one
  AnswerOwed,          // an answer could not be written yet; tried again
};

// Every state, in the order the format page lists them.
inline constexpr RunState kRunStates[] = {RunState::Starting,           RunState::NotPaired,
                                          RunState::Idle,               RunState::Printing,
                                          RunState::WaitingForRegister, RunState::WaitingForOperator,
                                          RunState::DeviceOperation,    RunState::Stopped,
                                          RunState::FolderUnreadable,   RunState::RecordDamaged,
                                          RunState::AnswerOwed};

// "BASLIYOR", ...: ASCII, never changed once published.
std::string_view RunStateId(RunState state);

struct OpenOutcome {
  std::u16string name;
  std::u16string since;
  std::u16string why;
  std::int64_t sinceUnix = 0;  // the same moment, in seconds since 1970 UTC
};

struct ProgramStatus {
  bool started = false;  // only the copy that holds the single-instance lock writes
  std::u16string version;
  std::u16string architecture;
  std::uint32_t processId = 0;
  std::u16string startTime;
  RunState state = RunState::Starting;
  std::u16string saleName;  // while printing
  std::optional<OpenOutcome> open;
  std::u16string lastAnswerName, lastAnswerKind, lastAnswerTime;
  std::u16string countDate;  // the day the counts belong to
  int doneToday = 0;
  int failToday = 0;
  std::u16string lastError;
  std::u16string lastErrorTime;
  // The numbers of the last printed receipt: this run's, or the last run's as it left them.
  std::optional<RegisterNumbers> lastPrinted;
  bool folderUnreadable = false;
  bool recordDamaged = false;              // until every file of the damaged record is decided
  std::set<std::u16string> answersOwed;    // sale files whose answer could not be written yet

  // For the metrics file (StatusMetrics.h): times in seconds since 1970 UTC, counts since this
  // process started (never reset at midnight, unlike the day's counts).
  std::int64_t startUnix = 0;
  std::int64_t lastAnswerUnix = 0;
  std::int64_t answersDone = 0;
  std::int64_t answersFail = 0;
  std::map<FailCode, std::int64_t> failures;
  // The .xml files of the sale road's latest listing not answered since: the sale on the
  // register and those waiting behind it.
  int saleFilesWaiting = 0;

  // What was written last (the write time left out), and when.
  std::string written;
  std::int64_t writtenMs = 0;
  bool writeFailed = false;  // said once in the log
  std::string metricsWritten;  // the metrics file's last content, the write time left out
  bool metricsWriteFailed = false;  // said once in the log
  int writesHeld = 0;        // a batch of answers is running: one write at its end
};

// The state the file shows: the run state, or what keeps an idle program from taking sales.
RunState ShownRunState(const ProgramStatus& status);
