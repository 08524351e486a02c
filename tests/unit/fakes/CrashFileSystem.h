#pragma once
// A disk in memory that a power cut can catch at any step, for the crash test.
//
// Every write, flush, rename and delete is one step on a PowerLine shared with the register's
// calls. Once the power is cut, no further step happens: the program may go on running in the
// test, but nothing it does reaches the disk or the register any more. What survives the cut
// follows a disk that keeps its promises only so far as it made them:
//   - names: those committed by the last flush (a flush commits every rename, create and delete
//     before it), and then, in order, any number of the changes made after it, all of them
//     included;
//   - the bytes of a file changed since its last flush: whole, empty, NUL-filled or as they were
//     at that flush.
// A disk that ignores flushes keeps every name and may lose any byte written since the start.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "port/FileSystem.h"

class PowerLine {
 public:
  // A step that is about to happen; false once the power is gone (it does not happen).
  bool Step() {
    if (off_) return false;
    ++steps_;
    if (steps_ == cutAt_) {
      off_ = true;
      return false;
    }
    return true;
  }
  // The power goes at that step (counted from 1); 0: never.
  void CutAt(int step) { cutAt_ = step; }
  bool Off() const { return off_; }
  int Steps() const { return steps_; }

 private:
  int steps_ = 0;
  int cutAt_ = 0;
  bool off_ = false;
};

class CrashFileSystem : public FileSystem {
 public:
  using Disk = std::map<std::u16string, std::string>;

  CrashFileSystem(PowerLine& line, const Disk& disk, std::set<std::u16string> folders);

  FileProbe ProbeFile(const std::u16string& path) const override;
  bool FolderExists(const std::u16string& path) const override;
  bool CreateFolder(const std::u16string& path) override;
  std::optional<std::string> ReadFile(const std::u16string& path) const override;
  bool WriteFile(const std::u16string& path, std::string_view bytes) override;
  bool WriteFileDurably(const std::u16string& path, std::string_view bytes) override;
  bool AppendFile(const std::u16string& path, std::string_view bytes, bool flush) override;
  bool DeleteFile(const std::u16string& path) override;
  bool MoveFile(const std::u16string& from, const std::u16string& to) override;
  bool MoveFileDurably(const std::u16string& from, const std::u16string& to) override;
  FileListing ListFilesChecked(const std::u16string& folder, const std::u16string& mask) const override;
  bool IsOpenForWriting(const std::u16string&) const override { return false; }
  VolumeKind VolumeOf(const std::u16string&) const override { return {u"NTFS", false}; }

  // What bytes of a file changed since its last flush become.
  enum class Bytes { Whole, Empty, NulFilled, LastFlushed, FirstHalf };
  // Which names survive.
  enum class Names { Committed, All };
  // The disk after the cut.
  Disk Survivors(Names names, Bytes bytes) const;
  // The same with the first `changesKept` changes of names since the last flush on the disk
  // (0: as committed; NameChangesSinceFlush(): all of them).
  Disk Survivors(std::size_t changesKept, Bytes bytes) const;
  std::size_t NameChangesSinceFlush() const { return since_.size(); }
  // The disk as it is now (names and bytes as the program sees them).
  Disk Current() const { return Survivors(Names::All, Bytes::Whole); }
  const std::set<std::u16string>& Folders() const { return folders_; }
  // A file another program wrote and flushed (the point-of-sale application's sale file).
  void Put(const std::u16string& path, const std::string& bytes);

  // A disk that answers flushes without keeping anything: only names survive the cut
  // whole; any byte written since the start may not.
  bool ignoresFlushes = false;
  // Faults the test must catch, to show that it can: the rename of a durable write left
  // unflushed (the move with write-through), and a record holding the register's numbers
  // never written although the write said it was.
  bool renameLeftUnflushed = false;
  bool recordNumbersSkipped = false;
  // The data folder cannot be reached: every call fails as for a network drive gone, and no
  // step is taken.
  bool unreachable = false;

 private:
  struct Inode {
    std::string bytes;
    std::string flushed;  // as of its last flush (or as found at the start)
  };
  int Create();
  bool Write(const std::u16string& path, std::string_view bytes, bool append);
  bool Flush(const std::u16string& path);
  bool Rename(const std::u16string& from, const std::u16string& to, bool replace);

  PowerLine& line_;
  std::vector<Inode> inodes_;
  std::map<std::u16string, int> names_;      // as the program sees them
  std::map<std::u16string, int> committed_;  // as of the last flush
  std::vector<std::map<std::u16string, int>> since_;  // the names after each change since then
  std::set<std::u16string> folders_;
};
