#pragma once
// Loads the register library from a given folder by its full path (never through the DLL
// search path) and resolves its 30 functions by name. Every failure becomes a Turkish text
// naming the file and the cause; the device then answers every call with an error.
#include <string>

#include "device/DeviceLibrary.h"
#include "win32/Handle.h"

inline constexpr wchar_t kArLibraryFileName[] = L"libArExternalEasy.dll";

enum class ArLoadFailure {
  None,
  FileMissing,
  WrongArchitecture,  // a PE image for another machine
  NotALibrary,        // not a PE image at all
  FunctionMissing,
  LoadError,          // anything else the loader refused, with its Windows error code
};

struct ArLibrary {
  ModuleHandle module;   // first member: outlives the function pointers held by `device`
  DeviceLibrary device;  // unavailable unless loaded
  ArLoadFailure failure = ArLoadFailure::None;
  std::wstring message;  // empty when loaded

  bool Loaded() const { return failure == ArLoadFailure::None; }
};

// `folder` ends with a backslash.
ArLibrary LoadArLibrary(const std::wstring& folder);

// Folder of the running executable, with its trailing backslash.
std::wstring ExeFolder();
// Full path of the running executable.
std::wstring ExePath();
