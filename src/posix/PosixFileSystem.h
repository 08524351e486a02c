#pragma once
// Files and folders on Linux for the native build. Windows paths are accepted: backslashes
// become slashes and names are UTF-8 on disk.
#include "port/FileSystem.h"

class PosixFileSystem : public FileSystem {
 public:
  FileProbe ProbeFile(const std::u16string& path) const override;
  std::optional<std::int64_t> UnixMsOf(const FileStamp& stamp) const override;
  bool FolderExists(const std::u16string& path) const override;
  // False also when the folder already exists, as on Windows.
  bool CreateFolder(const std::u16string& path) override;
  std::optional<std::string> ReadFile(const std::u16string& path) const override;
  // Writes a temporary file beside the target and renames it over the target, so a failed
  // write leaves the old file as it was and never a half-written one.
  bool WriteFile(const std::u16string& path, std::string_view bytes) override;
  bool WriteFileDurably(const std::u16string& path, std::string_view bytes) override;
  bool AppendFile(const std::u16string& path, std::string_view bytes, bool flush) override;
  bool DeleteFile(const std::u16string& path) override;
  bool MoveFile(const std::u16string& from, const std::u16string& to) override;
  bool MoveFileDurably(const std::u16string& from, const std::u16string& to) override;
  // Plain files only. The mask's '*' and '?' match case-insensitively for ASCII letters, as on
  // Windows. Names come sorted case-insensitively, as NTFS lists them, rather than in the
  // arbitrary order of the directory.
  FileListing ListFilesChecked(const std::u16string& folder,
                               const std::u16string& mask) const override;
  // Linux has no share modes, so another writer cannot be seen: always false.
  bool IsOpenForWriting(const std::u16string& path) const override;
  // The names Linux file systems go by; NFS and SMB shares are network shares.
  VolumeKind VolumeOf(const std::u16string& folder) const override;
  // Unknown unless set (tests): in st_mtim nanoseconds.
  std::optional<std::int64_t> ProcessStartStamp() const override { return processStart; }
  std::optional<std::int64_t> processStart;
};

// The on-disk form of a Windows-style path: UTF-8 with '/' for '\'.
std::string ToPosixPath(const std::u16string& path);
// Whether name matches a Windows file mask ('*' any run, '?' one character), ASCII letters
// compared without case.
bool MatchesFileMask(std::u16string_view name, std::u16string_view mask);
