#pragma once
// A window class of this module, registered for as long as the object lives: registered on
// construction, unregistered on destruction, after its windows are gone. It holds the class's
// icons, which must outlive the registration.
#include <windows.h>

#include <string>

#include "win32/Handle.h"

class WindowClass {
 public:
  // `iconId` names an icon resource drawn at the system's big and small sizes; 0 for none.
  WindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, int iconId = 0);
  ~WindowClass();
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;

  // False when it could not be registered; Error() then holds the system's code.
  explicit operator bool() const { return registered_; }
  DWORD Error() const { return error_; }
  const wchar_t* Name() const { return name_.c_str(); }

 private:
  HINSTANCE instance_;
  std::wstring name_;
  Icon bigIcon_, smallIcon_;
  bool registered_ = false;
  DWORD error_ = 0;
};
