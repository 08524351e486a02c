#pragma once
// The file version of the running executable, read from its own version resource.
#include <windows.h>

#include <optional>
#include <string>

// "%d.%d.%d.%d"; nullopt with the Windows error code when the version block cannot be read.
std::optional<std::wstring> GetAppVersion(DWORD* error);
