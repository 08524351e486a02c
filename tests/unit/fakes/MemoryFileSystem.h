#pragma once
// Files and folders in memory, for tests of code that reads and writes through the
// file-system port. Paths are compared exactly as given (use backslashes). Failures are
// switched on per path so that error paths can be driven.
#include <map>
#include <set>

#include "port/FileSystem.h"

class MemoryFileSystem : public FileSystem {
 public:
  FileProbe ProbeFile(const std::u16string& path) const override;
  bool FolderExists(const std::u16string& path) const override;
  bool CreateFolder(const std::u16string& path) override;
  std::optional<std::string> ReadFile(const std::u16string& path) const override;
  bool WriteFile(const std::u16string& path, std::string_view bytes) override;
  bool WriteFileDurably(const std::u16string& path, std::string_view bytes) override;
  bool AppendFile(const std::u16string& path, std::string_view bytes, bool flush) override;
  bool DeleteFile(const std::u16string& path) override;
  bool MoveFile(const std::u16string& from, const std::u16string& to) override;
  bool MoveFileDurably(const std::u16string& from, const std::u16string& to) override {
    return MoveFile(from, to);
  }
  // Files directly in folder, by name in ordinal order.
  FileListing ListFilesChecked(const std::u16string& folder,
                               const std::u16string& mask) const override;
  bool IsOpenForWriting(const std::u16string& path) const override;
  VolumeKind VolumeOf(const std::u16string&) const override { return volume; }
  VolumeKind volume{u"NTFS", false};
  std::optional<std::int64_t> ProcessStartStamp() const override { return processStart; }
  std::optional<std::int64_t> processStart;  // files are written at 0 unless told otherwise
  bool CreatePrivateFolder(const std::u16string& path) override {
    if (!CreateFolder(path)) return false;
    privateFolders.insert(path);
    return true;
  }
  std::vector<std::u16string> BroadWriters(const std::u16string& path) const override {
    const auto it = broadWriters.find(path);
    return it == broadWriters.end() ? std::vector<std::u16string>{} : it->second;
  }
  std::set<std::u16string> privateFolders;                             // made for the user only
  std::map<std::u16string, std::vector<std::u16string>> broadWriters;  // by folder

  // Test controls.
  void Put(const std::u16string& path, std::string bytes) { files_[path] = std::move(bytes); }
  std::optional<std::string> Get(const std::u16string& path) const;
  void AddFolder(const std::u16string& path) { folders_.insert(path); }
  void SetWriteTime(const std::u16string& path, std::int64_t time) { writeTimes_[path] = time; }
  void SetUnreadable(const std::u16string& path) { unreadable_.insert(path); }
  void SetUnwritable(const std::u16string& path) { unwritable_.insert(path); }
  void SetOpenForWriting(const std::u16string& path, bool open);
  int WriteCount() const { return writes_; }
  int WritesTo(const std::u16string& path) const {
    const auto it = writesTo_.find(path);
    return it == writesTo_.end() ? 0 : it->second;
  }

 private:
  std::map<std::u16string, std::string> files_;
  std::set<std::u16string> folders_;
  std::set<std::u16string> unreadable_, unwritable_, openForWriting_;
  int writes_ = 0;
  std::map<std::u16string, int> writesTo_;
  std::map<std::u16string, std::int64_t> writeTimes_;
};
