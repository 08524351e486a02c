#include "win32/DllSearch.h"

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Looked up at run time: Windows 7 has it only with its 2011 loader update.
SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (!kernel) return nullptr;
  return reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
}

}  // namespace

void RestrictDllSearch() {
  SetDllDirectoryW(L"");
  if (SetDefaultDllDirectoriesFunction restrict = FindSetDefaultDllDirectories())
    restrict(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

HMODULE LoadFromItsOwnFolder(const std::wstring& path, LoadLibraryExFunction load) {
  HMODULE module = load(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module || GetLastError() != ERROR_INVALID_PARAMETER) return module;
  // A Windows 7 without its loader update: the library's folder first, then the system
  // folders, then PATH (the current directory is out since RestrictDllSearch).
  return load(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
