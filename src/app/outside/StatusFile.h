#pragma once
// NiloOKC.status in the data folder: what the program is doing, for the point-of-sale
// application and head office. Key=value lines like the .done file, replaced whole when
// something in it changes and at least once a minute; a file much older than that means the
// program is not running (a normal exit says so itself).
#include <cstdint>
#include <optional>
#include <string>

#include "app/outside/FailReason.h"
#include "app/outside/KeyValueFile.h"
#include "app/outside/ProgramStatus.h"
#include "app/sale/SaleRecord.h"

struct AppContext;
struct ListingNews;
struct SaleResult;

inline constexpr char16_t kStatusFileName[] = u"NiloOKC.status";
// Rewritten at least this often, changed or not.
inline constexpr std::int64_t kStatusRewriteMs = 60000;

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
// A damaged record's state ends once none of the files it left is undecided: none on the
// register, none waiting to be asked about.
void NoteUndecidedFiles(AppContext& ctx);
// What the exchange folder's listings found: readable or not, what they said, the sale files.
void NoteListing(AppContext& ctx, const ListingNews& news);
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
