#include "fakes/MemoryFileSystem.h"

#include "posix/PosixFileSystem.h"

FileProbe MemoryFileSystem::ProbeFile(const std::u16string& path) const {
  const auto it = files_.find(path);
  if (it == files_.end()) return {};
  const auto time = writeTimes_.find(path);
  return {Presence::There,
          {static_cast<std::int64_t>(it->second.size()), time == writeTimes_.end() ? 0 : time->second},
          {}};
}

bool MemoryFileSystem::FolderExists(const std::u16string& path) const {
  return folders_.count(path) != 0;
}

bool MemoryFileSystem::CreateFolder(const std::u16string& path) {
  if (unwritable_.count(path)) return false;
  return folders_.insert(path).second;
}

std::optional<std::string> MemoryFileSystem::ReadFile(const std::u16string& path) const {
  if (unreadable_.count(path)) return std::nullopt;
  return Get(path);
}

bool MemoryFileSystem::WriteFile(const std::u16string& path, std::string_view bytes) {
  ++writes_;
  ++writesTo_[path];
  if (unwritable_.count(path)) return false;
  files_[path] = std::string(bytes);
  return true;
}

bool MemoryFileSystem::WriteFileDurably(const std::u16string& path, std::string_view bytes) {
  return WriteFile(path, bytes);
}

bool MemoryFileSystem::AppendFile(const std::u16string& path, std::string_view bytes, bool) {
  if (unwritable_.count(path)) return false;
  ++writes_;
  files_[path] += bytes;
  return true;
}

bool MemoryFileSystem::DeleteFile(const std::u16string& path) { return files_.erase(path) != 0; }

bool MemoryFileSystem::MoveFile(const std::u16string& from, const std::u16string& to) {
  const auto it = files_.find(from);
  if (it == files_.end() || files_.count(to)) return false;
  files_[to] = std::move(it->second);
  files_.erase(from);
  return true;
}

FileListing MemoryFileSystem::ListFilesChecked(const std::u16string& folder,
                                               const std::u16string& mask) const {
  FileListing listing;
  std::vector<std::u16string>& names = listing.names;
  const std::u16string prefix = folder.ends_with(u'\\') ? folder : folder + u'\\';
  for (const auto& [path, bytes] : files_) {
    if (!path.starts_with(prefix)) continue;
    const std::u16string name = path.substr(prefix.size());
    if (name.find(u'\\') == std::u16string::npos && MatchesFileMask(name, mask)) {
      names.push_back(name);
    }
  }
  return listing;
}

bool MemoryFileSystem::IsOpenForWriting(const std::u16string& path) const {
  return openForWriting_.count(path) != 0;
}

std::optional<std::string> MemoryFileSystem::Get(const std::u16string& path) const {
  const auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

void MemoryFileSystem::SetOpenForWriting(const std::u16string& path, bool open) {
  if (open) {
    openForWriting_.insert(path);
  } else {
    openForWriting_.erase(path);
  }
}
