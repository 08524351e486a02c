#pragma once
// The exchange folder: picking the next sale file and the file steps around its receipt.
#include <cstdint>
#include <string>
#include <vector>

class FileSystem;
struct AppContext;

// Names of the entries of folder matching mask, in the system's order; folders are left out.
std::vector<std::u16string> ListFiles(const FileSystem& files, std::u16string folder,
                                      const std::u16string& mask);

// At start-up: the sale files already there are never printed in this run.
void MarkPresentSaleFilesSeen(AppContext& ctx);

// The next sale file not seen yet (recorded as seen), or empty. A file another program still
// holds open for writing is left for a later poll. Sale files are the files whose long name
// ends in ".xml", any letter case. The folder is listed only when the watch reports a change,
// a file is waiting, or the last listing is a few seconds old.
std::u16string NextSaleFile(AppContext& ctx);

// "s1.xml" -> "s1."; everything after the last "." removed, blanks trimmed.
std::u16string BaseName(const std::u16string& name);

// Deletes stale results of the sale, logs its opening line; returns the path to read.
std::u16string OpenSaleFile(AppContext& ctx, const std::u16string& name);

// Renames the sale file to its result name; on success writes the result lines.
void FinishSaleFile(AppContext& ctx, const std::u16string& name, bool success,
                    std::int32_t zno, std::int32_t receiptno);

// After the wrap-up: forgets the name once its file is gone.
void CleanUpSaleFile(AppContext& ctx, const std::u16string& name, bool success);
