#pragma once
// Files and folders. Paths are Windows paths ("C:\Kasa\Sync\a.xml"); the native build maps
// backslashes to slashes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/FileProbe.h"

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // A folder at path is not a file: NotThere. A missing folder on the way is CannotTell: the
  // name's folder cannot be reached, which says nothing about the name.
  virtual FileProbe ProbeFile(const std::u16string& path) const = 0;
  // Where "could not tell" and "not there" lead to the same place.
  bool FileExists(const std::u16string& path) const {
    return ProbeFile(path).presence == Presence::There;
  }
  // A stamp's write time in milliseconds since 1970-01-01 UTC; nullopt when the system does
  // not say.
  virtual std::optional<std::int64_t> UnixMsOf(const FileStamp&) const { return std::nullopt; }
  virtual bool FolderExists(const std::u16string& path) const = 0;
  // One level; false when it could not be made.
  virtual bool CreateFolder(const std::u16string& path) = 0;
  // The same for a folder only the user running the program, SYSTEM and the administrators may
  // use, with nothing inherited from the folder above (where every user may write).
  virtual bool CreatePrivateFolder(const std::u16string& path) { return CreateFolder(path); }
  // The broad groups allowed to write into the folder, by name ("Everyone", "Users",
  // "Authenticated Users"); empty when none may, or when the system does not say.
  virtual std::vector<std::u16string> BroadWriters(const std::u16string&) const { return {}; }
  // The whole file as bytes; nullopt when it cannot be opened or read.
  virtual std::optional<std::string> ReadFile(const std::u16string& path) const = 0;
  // Replaces the file whole or not at all: written beside it and renamed over it, without
  // waiting for the disk, so a power cut may lose the new bytes but never tears the file.
  // False when it could not be written completely.
  virtual bool WriteFile(const std::u16string& path, std::string_view bytes) = 0;
  // Replaces the file whole or not at all, and the new file is on the disk when it returns:
  // the bytes go to a file beside it (path + ".tmp"), are flushed, that file is renamed over
  // the target and the rename is flushed too. False when any step failed; the old file is
  // then untouched.
  virtual bool WriteFileDurably(const std::u16string& path, std::string_view bytes) = 0;
  // Adds the bytes at the end of the file, made when missing; false when they were not all
  // written. With flush, they are on the disk when it returns. Others may read the file
  // meanwhile.
  virtual bool AppendFile(const std::u16string& path, std::string_view bytes, bool flush) = 0;
  virtual bool DeleteFile(const std::u16string& path) = 0;
  // Fails when the target exists.
  virtual bool MoveFile(const std::u16string& from, const std::u16string& to) = 0;
  // The same, and the new name is on the disk when it returns.
  virtual bool MoveFileDurably(const std::u16string& from, const std::u16string& to) = 0;
  // Names (no folder) of the files in folder matching a mask such as "*.xml", in the
  // order the system lists them. Folders are never listed, whatever their attributes. The
  // system may match the mask against generated short names, so callers check long names.
  // Complete and empty when the folder holds no match; a missing folder, like any other
  // error, is not complete: a drive gone for a moment must not read as an empty folder.
  virtual FileListing ListFilesChecked(const std::u16string& folder,
                                       const std::u16string& mask) const = 0;
  std::vector<std::u16string> ListFiles(const std::u16string& folder,
                                        const std::u16string& mask) const {
    return ListFilesChecked(folder, mask).names;
  }
  // True while another process holds the file open for writing.
  virtual bool IsOpenForWriting(const std::u16string& path) const = 0;
  // The volume holding the folder: its file system's name ("NTFS", "FAT32", "exFAT"; empty when
  // the system does not say) and whether it is a network share.
  virtual VolumeKind VolumeOf(const std::u16string& folder) const = 0;
  // When this process started, in the units of FileStamp::writeTime: a file written later is
  // not a file left from before. Nullopt when the system does not say.
  virtual std::optional<std::int64_t> ProcessStartStamp() const { return std::nullopt; }
};
