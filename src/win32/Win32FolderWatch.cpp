#include "win32/Win32FolderWatch.h"

#include "win32/LongPath.h"
#include "win32/WinText.h"

namespace {

DriveKind DriveOf(const std::wstring& folder) {
  wchar_t root[MAX_PATH] = {};
  if (!GetVolumePathNameW(folder.c_str(), root, MAX_PATH)) return DriveKind::Unknown;
  return GetDriveTypeW(root) == DRIVE_REMOTE ? DriveKind::Network : DriveKind::Local;
}

}  // namespace

bool Win32FolderWatch::Watch(const std::u16string& folder) {
  handle_.Reset();
  changed_ = true;
  const std::wstring path = ToWide(folder);
  // A UNC path is a share whatever it answers: its drive is not asked about.
  const DriveKind drive = path.rfind(L"\\\\", 0) == 0 ? DriveKind::Network : DriveOf(path);
  if (!WatchableFolder(folder, drive)) return false;
  // New and renamed names, and writes, so a file closed after writing is seen at once.
  handle_.Reset(FindFirstChangeNotificationW(
      ExtendedPath(path).c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE));
  return static_cast<bool>(handle_);
}

bool Win32FolderWatch::TakeChange() {
  if (!handle_) return true;
  if (WaitForSingleObject(handle_.Get(), 0) == WAIT_OBJECT_0) Acknowledge();
  const bool changed = changed_;
  changed_ = false;
  // A watch that broke while acknowledging reports every time from now on.
  return changed || !handle_;
}

void Win32FolderWatch::Acknowledge() {
  changed_ = true;
  if (handle_ && !FindNextChangeNotification(handle_.Get())) handle_.Reset();
}
