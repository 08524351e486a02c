#pragma once
// The exchange folder: picking the next sale file and the file steps around its receipt.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/TextLines.h"
#include "port/FileProbe.h"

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
  // ends in ".xml", any letter case. The folder is listed only when the watch reports a change,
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

// A sale file against the one a sale or answer was decided for.
enum class SaleFileState { Same, Gone, Replaced, CannotTell };
SaleFileState CheckSaleFile(AppContext& ctx, const std::u16string& name,
                            const std::optional<FileStamp>& decidedFor);

// "s1.xml" -> "s1."; everything after the last "." removed, blanks trimmed.
std::u16string BaseName(const std::u16string& name);

// Deletes stale results of the sale, logs its opening line; returns the path to read.
std::u16string OpenSaleFile(AppContext& ctx, const std::u16string& name);

// The answers. Both leave the sale file where it is when they fail, so no sale is lost and
// the answer can be tried again; neither prints anything.
// Printed: the three result lines (DoneLines), written whole over base name + "done";
// then the sale file goes. False when the result file could not be written or the sale file
// is not known to be gone.
bool WriteDoneAnswer(AppContext& ctx, const std::u16string& name, std::int32_t zno,
                     std::int32_t receiptno);
// Not printed: the sale file becomes base name + "fail", unchanged. False when it is still
// there under its own name.
bool MakeFailAnswer(AppContext& ctx, const std::u16string& name);
// The three lines of a success result file.
TextLines DoneLines(std::int32_t zno, std::int32_t receiptno);
// The path of a sale file's result file.
std::u16string AnswerPath(const AppContext& ctx, const std::u16string& name, bool printed);

// After the wrap-up: forgets the name once its file is known to be gone.
void CleanUpSaleFile(AppContext& ctx, const std::u16string& name);
