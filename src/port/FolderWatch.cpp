#include "port/FolderWatch.h"

bool WatchableFolder(std::u16string_view folder, DriveKind drive) {
  if (folder.substr(0, 2) == u"\\\\") return false;
  return drive == DriveKind::Local;
}
