#pragma once
// nilo-check --destek DATAFOLDER [ZIPFILE]: one ZIP a technician can mail. At its top a summary
// (OZET.txt: what runs, the state, what is in the bundle and what was missing), then the kept
// logs of the last 14 days, the status, settings and init files, the sale record and its damaged
// copy, and the reason files of the last 50 failures. Every customer number in it is starred.
// Sale files themselves stay out: they carry the customer's name and address besides the number;
// the summary lists their names.
#include <string>

#include "port/Clock.h"

class CodePage;
class FileSystem;
class Host;
class Regional;

inline constexpr int kBundleLogDays = 14;
inline constexpr std::size_t kBundleFailReasons = 50;

// What this checker is, for the summary.
struct CheckProgram {
  std::u16string version;
  std::u16string architecture;
  // Windows facts and file versions; null where there are none to read (the Linux build).
  const Host* host = nullptr;
};

struct BundleResult {
  bool written = false;
  std::u16string zipPath;
  std::string summary;  // UTF-8, as in the ZIP (customer numbers starred)
  std::u16string error;
};

// zipPath empty: in the data folder, "NiloDestek-<folder name>-YYYYMMDD-HHMMSS.zip".
BundleResult WriteSupportBundle(FileSystem& files, const Clock& clock, const CodePage& codePage,
                                const Regional& regional,
                                const CheckProgram& program, const std::u16string& dataFolder,
                                const std::u16string& zipPath);
