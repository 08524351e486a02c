#pragma once
// Files and folders through the Win32 file API.
#include <windows.h>
// The port has members of these names; the ANSI/Unicode macros would rename them wherever
// this header is seen after windows.h.
#undef DeleteFile
#undef MoveFile

#include "port/FileSystem.h"

class Win32FileSystem : public FileSystem {
 public:
  FileProbe ProbeFile(const std::u16string& path) const override;
  std::optional<std::int64_t> UnixMsOf(const FileStamp& stamp) const override;
  bool FolderExists(const std::u16string& path) const override;
  bool CreateFolder(const std::u16string& path) override;
  bool CreatePrivateFolder(const std::u16string& path) override;
  std::vector<std::u16string> BroadWriters(const std::u16string& path) const override;
  std::optional<std::string> ReadFile(const std::u16string& path) const override;
  bool WriteFile(const std::u16string& path, std::string_view bytes) override;
  bool WriteFileDurably(const std::u16string& path, std::string_view bytes) override;
  bool AppendFile(const std::u16string& path, std::string_view bytes, bool flush) override;
  bool DeleteFile(const std::u16string& path) override;
  bool MoveFile(const std::u16string& from, const std::u16string& to) override;
  bool MoveFileDurably(const std::u16string& from, const std::u16string& to) override;
  FileListing ListFilesChecked(const std::u16string& folder, const std::u16string& mask) const override;
  bool IsOpenForWriting(const std::u16string& path) const override;
  VolumeKind VolumeOf(const std::u16string& folder) const override;
  std::optional<std::int64_t> ProcessStartStamp() const override;
};
