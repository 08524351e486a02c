#pragma once
// The DataFolder's change notification (FindFirstChangeNotificationW). The event loop waits on
// its handle beside the window messages; the poll asks TakeChange on the same thread.
#include <windows.h>

#include "port/FolderWatch.h"
#include "win32/Handle.h"

class Win32FolderWatch : public FolderWatch {
 public:
  bool Watch(const std::u16string& folder) override;
  bool TakeChange() override;

  // The handle to wait on; nullptr while nothing is watched.
  HANDLE Handle() const { return handle_.Get(); }
  // The handle fired: re-arms it and keeps the change for the next TakeChange, so a change
  // the poll cannot look at yet (busy, not paired) is neither lost nor waited on again.
  void Acknowledge();

 private:
  struct ChangeTraits : FileHandleTraits {
    static void Close(HANDLE h) { FindCloseChangeNotification(h); }
  };

  UniqueHandle<ChangeTraits> handle_;
  bool changed_ = false;
};
