#pragma once
// The operation log kept on disk: every line the window's log shows, with its date and time,
// appended to Loglar\NiloOKC-YYYYMMDD.log in the data folder (UTF-8, CR LF), so a crash or a
// cleared log loses nothing. Each line is opened, appended and closed: nothing is held back in
// memory when the process dies, and a line costs one small write on the local disk.
#include <cstddef>
#include <string>
#include <vector>

#include "port/Clock.h"

class FileSystem;

inline constexpr char16_t kKeptLogFolder[] = u"Loglar";
// Files whose date is further back than this many days are removed at start.
inline constexpr int kKeptLogDays = 90;

// "NiloOKC-20260307.log".
std::u16string KeptLogName(const LocalTime& t);
// The date in such a name as days since 1970-01-01; false for any other name.
bool KeptLogDay(const std::u16string& name, long* day);
// Days since 1970-01-01 of a calendar date.
long DayNumber(int year, int month, int day);

class KeptLog {
 public:
  KeptLog(FileSystem& files, const Clock& clock) : files_(files), clock_(clock) {}

  // The data folder is known: makes Loglar, removes files older than 90 days, writes the start
  // line (what is running; kept only, never shown) and then the lines that arrived before.
  // Returns the texts to show once in the window (a failed write).
  std::vector<std::u16string> Open(const std::u16string& dataFolder, const std::u16string& startLine);
  // Appends one line; returns a text to show in the window the first time writing fails
  // (again only after a write succeeded in between), else empty.
  std::u16string Append(const std::u16string& line);
  // The lines appended so far are on the disk (a decision was logged). Not kept before Open.
  void Flush();

 private:
  std::u16string Write(const std::u16string& stamped, const LocalTime& t);

  FileSystem& files_;
  const Clock& clock_;
  std::u16string folder_;  // empty until Open
  std::vector<std::pair<LocalTime, std::u16string>> early_;
  bool failing_ = false;
};
