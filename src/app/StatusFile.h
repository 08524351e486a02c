#pragma once
// NiloOKC.status in the data folder: what the program is doing, for the point-of-sale
// application and head office. Key=value lines like the .done file, replaced whole when
// something in it changes and at least once a minute; a file much older than that means the
// program is not running (a normal exit says so itself).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/FailReason.h"
#include "app/KeyValueFile.h"
#include "app/SaleRecord.h"

struct AppContext;
struct SaleResult;

inline constexpr char16_t kStatusFileName[] = u"NiloOKC.status";
// Rewritten at least this often, changed or not.
inline constexpr std::int64_t kStatusRewriteMs = 60000;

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

// Holds the file's writes while a batch of answers runs, and writes once when it ends.
class StatusWritesHeld {
 public:
  explicit StatusWritesHeld(AppContext& ctx);
  ~StatusWritesHeld();
  StatusWritesHeld(const StatusWritesHeld&) = delete;
  StatusWritesHeld& operator=(const StatusWritesHeld&) = delete;

 private:
  AppContext& ctx_;
};

// The keys of the file, in their order, for the format page's test.
KeyValues StatusLines(const AppContext& ctx, const std::u16string& writeTime);

// Once the instance is settled: host facts, today's counts carried over from a file this day's
// earlier run left, state Starting, written.
void StartStatus(AppContext& ctx);
// Each setter writes the file when its content changed, except NoteError: the error goes with
// the next write (the answer or the end of the tick), so it never delays an answer.
void SetRunState(AppContext& ctx, RunState state);
void SetPrintingStatus(AppContext& ctx, const std::u16string& name);
void SetOpenOutcome(AppContext& ctx, const std::u16string& name, const std::u16string& why);
// failed: nullopt for a .done, the reason file's code for a .fail. counted: false for the
// answers to files left from before the start, which are no sales of the day.
void NoteAnswer(AppContext& ctx, const std::u16string& answerName, std::optional<FailCode> failed,
                bool counted = true);
// The sale files of a listing, and one fewer for each answered since.
void NoteSaleFilesListed(AppContext& ctx, int count);
// An answer for the sale file that could not be written yet (owed), or no longer owed.
void NoteAnswerOwed(AppContext& ctx, const std::u16string& saleName, bool owed);
void NoteFolderReadable(AppContext& ctx, bool readable);
void NoteRecordDamaged(AppContext& ctx, bool damaged);
void NoteError(AppContext& ctx, const std::u16string& text);
// The numbers of a receipt the register completed; they go with the answer's write.
void NotePrinted(AppContext& ctx, RegisterNumbers numbers);
// After a pass of the sale road or the operator's decision: idle, or the sale whose outcome
// the pass left open.
void SettleStatusAfterPoll(AppContext& ctx, const SaleResult& result);
// Writes when something changed or the last write is a minute old.
void RefreshStatus(AppContext& ctx);
// A normal exit.
void StopStatus(AppContext& ctx);
