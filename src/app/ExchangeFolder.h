#pragma once
// The exchange folder: picking the next sale file and the file steps around its receipt.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/TextLines.h"
#include "port/FileProbe.h"
#include "app/SaleRecord.h"

class FileSystem;
struct AppContext;

// What the poll knows about the DataFolder between two looks.
struct FolderLook {
  bool due = true;            // the next look lists, whatever the watch says
  bool watchTrusted = true;   // false once a listing found a new file the watch never reported
  std::int64_t lastListMs = 0;
};

// The DataFolder as the sale road sees it: the latest listing and when to list again.
class ExchangeFolder {
 public:
  // At start-up: the sale files already there are never printed in this run. False when the
  // folder could not be read (said once); nothing is marked then.
  bool MarkPresentSaleFilesSeen(AppContext& ctx);

  // The next sale file not seen yet (recorded as seen), or empty. A file another program still
  // holds open for writing is left for a later poll. Sale files are the files whose long name
  // ends in ".xml", any letter case, except init.xml and NiloOKC*.xml (said once each). The folder is listed only when the watch reports a change,
  // a file is waiting, or the last listing is a few seconds old.
  std::u16string NextSaleFile(AppContext& ctx);

  // The next look lists, whatever the watch says.
  void LookAgain() { Look.due = true; }

  // The names of the latest listing, in listing order.
  const std::vector<std::u16string>& Files() const { return FolderFiles; }
  const FolderLook& LookState() const { return Look; }

 private:
  std::vector<std::u16string> FolderFiles;
  FolderLook Look;
};

// Names of the entries of folder matching mask, in the system's order; folders are left out.
std::vector<std::u16string> ListFiles(const FileSystem& files, std::u16string folder,
                                      const std::u16string& mask);

// What the file system says about path. When it cannot tell, the path and the system's reason
// are logged once, until it can tell again.
FileProbe Probe(AppContext& ctx, const std::u16string& path);

// A sale file's bytes and what tells them from other bytes under the same name.
enum class SaleFileState { Same, Gone, Replaced, CannotTell };
struct SaleFileRead {
  SaleFileState state = SaleFileState::CannotTell;  // Same: there, and read unless too large
  bool read = false;  // bytes holds the whole file
  std::string bytes;
  // Without a digest for a file too large to be a sale, or when the system gave none.
  TakenFile file;
  // CannotTell for a file that is there but whose bytes could not be read (its stamp is set).
  bool unreadable = false;
};
// Read whole, with its size and write time before and after; a file that changed while it was
// read cannot be told yet (taken on a later look). What could not be read is said once.
SaleFileRead ReadSaleFile(AppContext& ctx, const std::u16string& name);

// A sale file against the one a sale or answer was decided for: the same bytes are the same
// sale, whatever their write time. Where the digest is unknown (a record of an earlier
// version), the same size and write time.
SaleFileState CheckSaleFile(AppContext& ctx, const std::u16string& name,
                            const std::optional<TakenFile>& decidedFor);

// "s1.xml" -> "s1.done" or "s1.fail": the extension after the last "." replaced, the name
// otherwise exactly as on disk (blanks are part of it).
std::u16string AnswerName(const std::u16string& name, bool printed);

// Deletes stale results of the sale, logs its opening line; returns the path to read.
std::u16string OpenSaleFile(AppContext& ctx, const std::u16string& name);

// Hands a decided answer to the sale file it was decided for; prints nothing. Printed: the
// three result lines (DoneLines) written whole over base name + "done", once (the answer's
// written flag), then the sale file goes. Not printed: the reason file, then the sale file
// becomes base name + "fail", unchanged. Either replaces the other's old result files first, so
// a .done and a .fail never stand side by side. The sale file is removed only while it is still
// the file answered: a new file under the name is left alone, and the name is free as soon as
// the answered file is gone. A file with other bytes under the name gets no answer: the
// decided outcome is said in the log. Owed when the sale file is not known to be gone; the
// sale file then stays where it is, so no sale is lost and the answer can be tried again.
enum class Delivery { Answered, Gone, Replaced, Owed };
Delivery DeliverAnswer(AppContext& ctx, PendingAnswer& answer);
// Says in the log that other bytes replaced the sale file of name, and the earlier sale's
// outcome: printed with numbers, not printed, or unknown (nullopt).
void SayReplaced(AppContext& ctx, const std::u16string& name, const std::optional<PendingAnswer>& outcome,
                 bool atStart);
// The three lines of a success result file.
TextLines DoneLines(std::int32_t zno, std::int32_t receiptno);
// The path of a sale file's result file.
std::u16string AnswerPath(const AppContext& ctx, const std::u16string& name, bool printed);

// After the wrap-up: forgets the name once its file is known to be gone.
void CleanUpSaleFile(AppContext& ctx, const std::u16string& name);
