#pragma once
// The exchange folder: picking the next sale file, and telling a sale file from other bytes
// under its name.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "port/FileProbe.h"
#include "app/sale/SaleRecord.h"

class FileSystem;
struct AppContext;

// What the poll knows about the DataFolder between two looks.
struct FolderLook {
  bool due = true;            // the next look lists, whatever the watch says
  bool watchTrusted = true;   // false once a listing found a new file the watch never reported
  std::int64_t lastListMs = 0;
};

// What the latest listings found that the status file shows: taken by the road after each look.
struct ListingNews {
  bool listed = false;    // a listing was tried since the news were last taken
  bool readable = true;   // the folder could be listed
  int saleFiles = 0;      // the sale files it holds, when readable
  std::vector<std::u16string> said;  // lines said in the log that the status file shows too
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
  // What the listings found since the last call.
  ListingNews TakeNews() { return std::exchange(News, {}); }

 private:
  std::vector<std::u16string> FolderFiles;
  FolderLook Look;
  ListingNews News;
};

// Names of the entries of folder matching mask, in the system's order; folders are left out.
std::vector<std::u16string> ListFiles(const FileSystem& files, const std::u16string& folder,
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

// After the wrap-up: forgets the name once its file is known to be gone.
void CleanUpSaleFile(AppContext& ctx, const std::u16string& name);
