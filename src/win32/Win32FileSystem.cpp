#include "win32/Win32FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "win32/FolderAccess.h"
#include "win32/Handle.h"
#include "win32/LongPath.h"
#include "win32/Win32Error.h"
#include "win32/WinText.h"

namespace {

DWORD Attributes(const std::u16string& path) { return GetFileAttributesW(ExtendedPath(path).c_str()); }

// Reads and writes go in pieces a DWORD can count.
constexpr std::size_t kChunk = 1u << 30;

// Only this means that the name is not there; anything else (a network drive gone for a
// moment, a scanner holding the folder, access refused) means we could not tell. A path that
// is not found is a folder that cannot be reached: a mapped, subst or removable drive whose
// letter went away for a moment says so too.
bool NotFound(DWORD code) { return code == ERROR_FILE_NOT_FOUND; }

std::u16string Reason(DWORD code) {
  return FromWide(SystemErrorText(code)) + u" [" + FromWide(std::to_wstring(code)) + u"]";
}

}  // namespace

FileProbe Win32FileSystem::ProbeFile(const std::u16string& path) const {
  FileProbe probe;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(ExtendedPath(path).c_str(), GetFileExInfoStandard, &data)) {
    const DWORD code = GetLastError();
    if (NotFound(code)) return probe;
    probe.presence = Presence::CannotTell;
    probe.reason = Reason(code);
    return probe;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return probe;
  probe.presence = Presence::There;
  probe.stamp.size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  probe.stamp.writeTime = (static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
  return probe;
}

std::optional<std::int64_t> Win32FileSystem::UnixMsOf(const FileStamp& stamp) const {
  // FILETIME: 100 ns units since 1601-01-01, 11644473600 s before 1970-01-01.
  return stamp.writeTime / 10000 - 11644473600000;
}

bool Win32FileSystem::FolderExists(const std::u16string& path) const {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::CreateFolder(const std::u16string& path) {
  return CreateDirectoryW(ExtendedPath(path).c_str(), nullptr) != FALSE;
}

bool Win32FileSystem::CreatePrivateFolder(const std::u16string& path) {
  return CreateFolderForUserOnly(ExtendedPath(path));
}

std::vector<std::u16string> Win32FileSystem::BroadWriters(const std::u16string& path) const {
  return BroadWritersOf(ExtendedPath(path));
}

std::optional<std::string> Win32FileSystem::ReadFile(const std::u16string& path) const {
  // Shared for deleting too: a point-of-sale program that renames a sale file into place may
  // still hold it for the rename a moment after the new name appears. A file renamed or
  // removed while it is read is seen by the look that follows the read.
  FileHandle file(CreateFileW(ExtendedPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD want = static_cast<DWORD>(std::min(kChunk, bytes.size() - done)), got = 0;
    if (!::ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;  // the file shrank meanwhile
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD want = static_cast<DWORD>(std::min(kChunk, bytes.size() - done)), put = 0;
    if (!::WriteFile(file, bytes.data() + done, want, &put, nullptr) || put == 0) return false;
    done += put;
  }
  return true;
}

// Renames the open file through its own handle. MoveFileEx's write-through is promised only
// for a move done as a copy and a delete; a flush of the renamed file's handle commits the
// rename itself on NTFS.
bool RenameByHandle(HANDLE file, const std::wstring& target, bool replace) {
  const std::size_t nameBytes = target.size() * sizeof(wchar_t);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = replace ? TRUE : FALSE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(info->FileName, target.c_str(), nameBytes);
  return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != FALSE;
}

}  // namespace

bool Win32FileSystem::WriteFile(const std::u16string& path, std::string_view bytes) {
  // Never torn, may be lost: no flush, and the old file stays until the new one is whole.
  const std::wstring target = ExtendedPath(path);
  const std::wstring temp = target + L".tmp";
  {
    FileHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return false;
    if (!WriteAll(file.Get(), bytes)) {
      file.Reset();
      DeleteFileW(temp.c_str());
      return false;
    }
  }
  if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileW(temp.c_str());
  return false;
}

bool Win32FileSystem::WriteFileDurably(const std::u16string& path, std::string_view bytes) {
  const std::wstring target = ExtendedPath(path);
  const std::wstring temp = target + L".tmp";
  // Shared: once renamed, the file is the answer the point-of-sale application may open while
  // the last flush still holds it.
  FileHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  // The bytes are on the disk before the name points at them, and the name before we return.
  if (WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get()) && RenameByHandle(file.Get(), target, true)) {
    return FlushFileBuffers(file.Get()) != FALSE;
  }
  file.Reset();
  DeleteFileW(temp.c_str());
  return false;
}

bool Win32FileSystem::AppendFile(const std::u16string& path, std::string_view bytes, bool flush) {
  // Shared for reading and for deletion: a support tool may read or remove the file meanwhile.
  FileHandle file(CreateFileW(ExtendedPath(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file || !WriteAll(file.Get(), bytes)) return false;
  return !flush || FlushFileBuffers(file.Get());
}

bool Win32FileSystem::DeleteFile(const std::u16string& path) { return DeleteFileW(ExtendedPath(path).c_str()) != FALSE; }

bool Win32FileSystem::MoveFile(const std::u16string& from, const std::u16string& to) {
  return MoveFileW(ExtendedPath(from).c_str(), ExtendedPath(to).c_str()) != FALSE;
}

bool Win32FileSystem::MoveFileDurably(const std::u16string& from, const std::u16string& to) {
  const std::wstring source = ExtendedPath(from);
  const std::wstring target = ExtendedPath(to);
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  FileHandle file(CreateFileW(source.c_str(), GENERIC_WRITE | DELETE, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file) return RenameByHandle(file.Get(), target, false) && FlushFileBuffers(file.Get());
  if (GetLastError() != ERROR_ACCESS_DENIED) return false;
  // A read-only file cannot be opened for the flush: renamed all the same, since a rename lost
  // to a power cut only brings the same answer again.
  FileHandle renameOnly(CreateFileW(source.c_str(), DELETE, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
  return renameOnly && RenameByHandle(renameOnly.Get(), target, false);
}

FileListing Win32FileSystem::ListFilesChecked(const std::u16string& folder,
                                              const std::u16string& mask) const {
  std::wstring pattern = ExtendedPath(folder);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += ToWide(mask);
  FileListing listing;
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (!NotFound(code)) {
      listing.complete = false;
      listing.reason = Reason(code);
    }
    return listing;
  }
  do {
    // A folder is never a file, also when it is hidden, read-only or a link.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) listing.names.push_back(FromWide(found.cFileName));
  } while (FindNextFileW(find, &found));
  const DWORD code = GetLastError();
  FindClose(find);
  if (code != ERROR_NO_MORE_FILES) {
    listing.complete = false;
    listing.reason = Reason(code);
    listing.names.clear();
  }
  return listing;
}

bool Win32FileSystem::IsOpenForWriting(const std::u16string& path) const {
  // A writer elsewhere makes the open fail, since we do not share writing. Deleting is shared:
  // a rename holds the file with delete access until just after the new name appears.
  FileHandle probe(CreateFileW(ExtendedPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return !probe && GetLastError() == ERROR_SHARING_VIOLATION;
}

VolumeKind Win32FileSystem::VolumeOf(const std::u16string& folder) const {
  VolumeKind kind;
  wchar_t root[MAX_PATH + 1] = {};
  if (!GetVolumePathNameW(ToWide(folder).c_str(), root, MAX_PATH + 1)) return kind;
  kind.network = GetDriveTypeW(root) == DRIVE_REMOTE;
  wchar_t name[MAX_PATH + 1] = {};
  if (GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, name, MAX_PATH + 1)) {
    kind.fileSystem = FromWide(name);
  }
  return kind;
}

std::optional<std::int64_t> Win32FileSystem::ProcessStartStamp() const {
  // The creation time is in the units of the write times: UTC, 100 ns.
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return std::nullopt;
  return (static_cast<std::int64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}
