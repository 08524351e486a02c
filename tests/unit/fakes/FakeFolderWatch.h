#pragma once
// A folder watch driven by the test. By default it reports a change on every question, like
// a folder that cannot be watched; quiet() makes it report only the changes a test signals.
#include <string>
#include <utility>

#include "port/FolderWatch.h"

class FakeFolderWatch : public FolderWatch {
 public:
  bool Watch(const std::u16string& folder) override {
    watched = folder;
    return true;
  }
  bool TakeChange() override {
    ++questions;
    return !quiet || std::exchange(changed, false);
  }

  void Signal() { changed = true; }

  bool quiet = false;
  bool changed = false;
  int questions = 0;
  std::u16string watched;
};
