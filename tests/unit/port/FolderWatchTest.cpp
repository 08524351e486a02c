#include "port/FolderWatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only a folder on a local drive is watched; a share is listed every tick, since it may take a
// watch and never report a change.
TEST(FolderWatch, OnlyFoldersOnALocalDriveAreWatched) {
  struct Case {
    std::u16string folder;
    DriveKind drive;
    bool watched;
  } cases[] = {
      {u"C:\\Kasa\\Sync\\KASA1.kasiyer", DriveKind::Local, true},
      {u"C:\\Kasa\\Sync\\KASA1.kasiyer", DriveKind::Network, false},  // a mapped drive letter
      {u"C:\\Kasa\\Sync\\KASA1.kasiyer", DriveKind::Unknown, false},  // the system could not name it
      {u"\\\\server\\kasa\\Sync\\KASA1.kasiyer", DriveKind::Local, false},  // UNC: a share whatever it says
      {u"\\\\server\\kasa\\Sync\\KASA1.kasiyer", DriveKind::Network, false},
      {u"Z:\\", DriveKind::Network, false},
      {u"D:\\", DriveKind::Local, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder.begin(), c.folder.end()) + " drive " + std::to_string(int(c.drive)));
    EXPECT_EQ(WatchableFolder(c.folder, c.drive), c.watched);
  }
}

}  // namespace
