#pragma once
// Change notification on one folder. The poll asks it whether listing the folder can find
// anything new; a watch that cannot watch answers "maybe" every time.
#include <string>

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
