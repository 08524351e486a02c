#include "fakes/CrashFileSystem.h"

#include <algorithm>
#include <functional>

#include "app/sale/SaleRecord.h"
#include "posix/PosixFileSystem.h"

namespace {

constexpr char16_t kUnreachable[] = u"Ağ yolu bulunamadı";

std::u16string NameOf(const std::u16string& path) { return path.substr(path.rfind(u'\\') + 1); }

}  // namespace

CrashFileSystem::CrashFileSystem(PowerLine& line, const Disk& disk, std::set<std::u16string> folders)
    : line_(line), folders_(std::move(folders)) {
  for (const auto& [path, bytes] : disk) {
    inodes_.push_back({bytes, bytes});
    names_[path] = static_cast<int>(inodes_.size()) - 1;
  }
  committed_ = names_;
}

int CrashFileSystem::Create() {
  inodes_.push_back({});
  return static_cast<int>(inodes_.size()) - 1;
}

bool CrashFileSystem::Write(const std::u16string& path, std::string_view bytes, bool append) {
  if (!line_.Step()) return false;
  const auto it = names_.find(path);
  const bool created = it == names_.end();
  const int id = created ? (names_[path] = Create()) : it->second;
  if (created) since_.push_back(names_);
  if (!append) inodes_[static_cast<size_t>(id)].bytes.clear();
  inodes_[static_cast<size_t>(id)].bytes += bytes;
  return true;
}

bool CrashFileSystem::Flush(const std::u16string& path) {
  if (!line_.Step()) return false;
  if (ignoresFlushes) return true;
  const auto it = names_.find(path);
  if (it == names_.end()) return false;
  Inode& inode = inodes_[static_cast<size_t>(it->second)];
  inode.flushed = inode.bytes;
  committed_ = names_;
  since_.clear();
  return true;
}

bool CrashFileSystem::Rename(const std::u16string& from, const std::u16string& to, bool replace) {
  const auto it = names_.find(from);
  if (it == names_.end() || (!replace && names_.count(to))) return false;
  if (!line_.Step()) return false;
  const int id = it->second;
  names_.erase(it);
  names_[to] = id;
  since_.push_back(names_);
  return true;
}

FileProbe CrashFileSystem::ProbeFile(const std::u16string& path) const {
  if (unreachable) return {Presence::CannotTell, {}, kUnreachable};
  const auto it = names_.find(path);
  if (it == names_.end()) return {};
  // Stands for the write time, and outlives a restart as that does.
  const std::string& bytes = inodes_[static_cast<size_t>(it->second)].bytes;
  return {Presence::There,
          {static_cast<std::int64_t>(bytes.size()), static_cast<std::int64_t>(std::hash<std::string>{}(bytes) >> 1)},
          {}};
}

bool CrashFileSystem::FolderExists(const std::u16string& path) const { return !unreachable && folders_.count(path); }

bool CrashFileSystem::CreateFolder(const std::u16string& path) {
  if (unreachable || !line_.Step()) return false;
  return folders_.insert(path).second;
}

std::optional<std::string> CrashFileSystem::ReadFile(const std::u16string& path) const {
  if (unreachable) return std::nullopt;
  const auto it = names_.find(path);
  if (it == names_.end()) return std::nullopt;
  return inodes_[static_cast<size_t>(it->second)].bytes;
}

bool CrashFileSystem::WriteFile(const std::u16string& path, std::string_view bytes) {
  if (unreachable) return false;
  const std::u16string temp = path + u".tmp";
  return Write(temp, bytes, false) && Rename(temp, path, true);
}

bool CrashFileSystem::WriteFileDurably(const std::u16string& path, std::string_view bytes) {
  if (unreachable) return false;
  if (recordNumbersSkipped && NameOf(path) == kSaleRecordName &&
      bytes.find("\nnumbers\t") != std::string_view::npos) {
    return true;
  }
  const std::u16string temp = path + u".tmp";
  if (!Write(temp, bytes, false) || !Flush(temp) || !Rename(temp, path, true)) return false;
  return renameLeftUnflushed || Flush(path);
}

bool CrashFileSystem::AppendFile(const std::u16string& path, std::string_view bytes, bool flush) {
  if (unreachable) return false;
  return Write(path, bytes, true) && (!flush || Flush(path));
}

bool CrashFileSystem::DeleteFile(const std::u16string& path) {
  if (unreachable || !names_.count(path) || !line_.Step()) return false;
  names_.erase(path);
  since_.push_back(names_);
  return true;
}

bool CrashFileSystem::MoveFile(const std::u16string& from, const std::u16string& to) {
  return !unreachable && Rename(from, to, false);
}

bool CrashFileSystem::MoveFileDurably(const std::u16string& from, const std::u16string& to) {
  if (unreachable || !Rename(from, to, false)) return false;
  return renameLeftUnflushed || Flush(to);
}

FileListing CrashFileSystem::ListFilesChecked(const std::u16string& folder, const std::u16string& mask) const {
  if (unreachable) return {false, {}, kUnreachable};
  FileListing listing;
  const std::u16string prefix = folder.ends_with(u'\\') ? folder : folder + u'\\';
  for (const auto& [path, id] : names_) {
    if (!path.starts_with(prefix)) continue;
    const std::u16string name = path.substr(prefix.size());
    if (name.find(u'\\') == std::u16string::npos && MatchesFileMask(name, mask)) listing.names.push_back(name);
  }
  return listing;
}

void CrashFileSystem::Put(const std::u16string& path, const std::string& bytes) {
  const int id = Create();
  inodes_[static_cast<size_t>(id)] = {bytes, bytes};
  names_[path] = id;
  committed_[path] = id;
  for (auto& names : since_) names[path] = id;
}

CrashFileSystem::Disk CrashFileSystem::Survivors(Names names, Bytes bytes) const {
  return Survivors(names == Names::All ? since_.size() : 0, bytes);
}

CrashFileSystem::Disk CrashFileSystem::Survivors(std::size_t changesKept, Bytes bytes) const {
  Disk disk;
  const auto& names =
      changesKept == 0 || since_.empty() ? committed_ : since_[std::min(changesKept, since_.size()) - 1];
  for (const auto& [path, id] : names) {
    const Inode& inode = inodes_[static_cast<size_t>(id)];
    std::string kept = inode.bytes;
    if (inode.bytes != inode.flushed) {
      switch (bytes) {
        case Bytes::Whole: break;
        case Bytes::Empty: kept.clear(); break;
        case Bytes::NulFilled: kept.assign(inode.bytes.size(), '\0'); break;
        case Bytes::LastFlushed: kept = inode.flushed; break;
        case Bytes::FirstHalf: kept.resize(inode.bytes.size() / 2); break;
      }
    }
    disk[path] = kept;
  }
  return disk;
}
