#pragma once
// A file system in front of another that, once switched to failing, answers every call with an
// error other than "not found": a data folder on a network drive that went away for a moment.
#include <functional>
#include <map>
#include <set>

#include "port/FileSystem.h"

class FlakyFileSystem : public FileSystem {
 public:
  explicit FlakyFileSystem(FileSystem& inner) : inner_(inner) {}

  // Calls counted from 1 since the last Heal(); from call n on, every call fails.
  void FailFromCall(int n) {
    failFrom_ = n;
    calls_ = 0;
  }
  void Heal() { failFrom_ = -1; }
  // Runs action just before call n (counted as FailFromCall counts): the real folder can go
  // away between two steps of a sale.
  void AtCall(int n, std::function<void()> action) {
    atCall_ = n;
    action_ = std::move(action);
    calls_ = 0;
  }
  int Calls() const { return calls_; }
  bool Failing() const { return failFrom_ > 0 && calls_ >= failFrom_; }

  FileProbe ProbeFile(const std::u16string& path) const override {
    if (Fails()) return {Presence::CannotTell, {}, kReason};
    return inner_.ProbeFile(path);
  }
  std::optional<std::int64_t> UnixMsOf(const FileStamp& stamp) const override { return inner_.UnixMsOf(stamp); }
  bool FolderExists(const std::u16string& path) const override {
    return !Fails() && inner_.FolderExists(path);
  }
  bool CreateFolder(const std::u16string& path) override { return !Fails() && inner_.CreateFolder(path); }
  std::optional<std::string> ReadFile(const std::u16string& path) const override {
    if (Fails() || unreadable.count(path)) return std::nullopt;
    return inner_.ReadFile(path);
  }
  bool WriteFile(const std::u16string& path, std::string_view bytes) override {
    ++plainWrites_[path];
    return !Fails() && inner_.WriteFile(path, bytes);
  }
  // Plain (not durable) writes to path so far, failed ones included.
  int PlainWritesTo(const std::u16string& path) const {
    const auto it = plainWrites_.find(path);
    return it == plainWrites_.end() ? 0 : it->second;
  }
  bool WriteFileDurably(const std::u16string& path, std::string_view bytes) override {
    ++durableWrites[path];
    if (path == failWritesTo_ && ++writesTo_ >= failWritesFrom_) return false;
    return After(!Fails() && inner_.WriteFileDurably(path, bytes), path);
  }
  // Durable writes to path fail from the n-th one on (counted from 1).
  void FailWritesTo(const std::u16string& path, int n) {
    failWritesTo_ = path;
    failWritesFrom_ = n;
    writesTo_ = 0;
  }
  bool AppendFile(const std::u16string& path, std::string_view bytes, bool flush) override {
    return !Fails() && inner_.AppendFile(path, bytes, flush);
  }
  bool DeleteFile(const std::u16string& path) override {
    return After(!Fails() && !held.count(path) && inner_.DeleteFile(path), path);
  }
  bool MoveFile(const std::u16string& from, const std::u16string& to) override {
    return After(!Fails() && !held.count(from) && inner_.MoveFile(from, to), from);
  }
  bool MoveFileDurably(const std::u16string& from, const std::u16string& to) override {
    return After(!Fails() && !held.count(from) && inner_.MoveFileDurably(from, to), from);
  }
  FileListing ListFilesChecked(const std::u16string& folder, const std::u16string& mask) const override {
    if (Fails() || unlistable) return {false, {}, kReason};
    return inner_.ListFilesChecked(folder, mask);
  }
  bool IsOpenForWriting(const std::u16string& path) const override {
    return !Fails() && inner_.IsOpenForWriting(path);
  }

  VolumeKind VolumeOf(const std::u16string& folder) const override { return inner_.VolumeOf(folder); }
  std::optional<std::int64_t> ProcessStartStamp() const override { return inner_.ProcessStartStamp(); }

  // Listings fail while the files stay readable and writable (a folder without list rights).
  bool unlistable = false;

  static constexpr char16_t kReason[] = u"Aygıt hazır değil";

  // Files another program holds open: they can be neither deleted nor moved.
  std::set<std::u16string> held;
  // Files whose bytes cannot be read, though they are there.
  std::set<std::u16string> unreadable;
  // Durable writes asked for, by path, whether they succeeded or not.
  std::map<std::u16string, int> durableWrites;
  // Runs after a durable write, a delete or a move (of its source) succeeded: another program
  // acts at once, between two steps of ours.
  std::function<void(const std::u16string&)> afterChange;

 private:
  bool After(bool done, const std::u16string& path) {
    if (done && afterChange) afterChange(path);
    return done;
  }
  bool Fails() const {
    ++calls_;
    if (calls_ == atCall_ && action_) action_();
    return Failing();
  }
  FileSystem& inner_;
  int failFrom_ = -1;
  std::u16string failWritesTo_;
  int failWritesFrom_ = 0;
  int writesTo_ = 0;
  std::map<std::u16string, int> plainWrites_;
  mutable int calls_ = 0;
  int atCall_ = -1;
  std::function<void()> action_;
};
