#pragma once
// Change notification on one folder. The poll asks it whether listing the folder can find
// anything new; a watch that cannot watch answers "maybe" every time.
#include <string>
#include <string_view>

// The kind of drive a folder lies on, as the system names it.
enum class DriveKind { Local, Network, Unknown };

// A share may accept a watch and never report a change: only a folder on a local drive is
// watched. A UNC path, a network drive or a drive the system could not name is listed every
// tick instead.
bool WatchableFolder(std::u16string_view folder, DriveKind drive);

class FolderWatch {
 public:
  virtual ~FolderWatch() = default;
  // Starts watching the entries directly in folder; false when the system cannot.
  virtual bool Watch(const std::u16string& folder) = 0;
  // True when an entry may have been added, renamed or written since the previous call,
  // and always while nothing is watched. Each change is reported once.
  virtual bool TakeChange() = 0;
};

// For a folder nobody else writes into (the checker's own work folder): always look.
class NoFolderWatch : public FolderWatch {
 public:
  bool Watch(const std::u16string&) override { return false; }
  bool TakeChange() override { return true; }
};
