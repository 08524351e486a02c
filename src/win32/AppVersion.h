#pragma once
// File versions read from version resources, and the version of Windows itself.
#include <windows.h>

#include <optional>
#include <string>

// "%d.%d.%d.%d" of any file; nullopt with the Windows error code when the version block
// cannot be read.
std::optional<std::wstring> GetFileVersion(const std::wstring& path, DWORD* error);
// The same for the running executable.
std::optional<std::wstring> GetAppVersion(DWORD* error);
// "10.0.19045" as the kernel reports it: GetVersionEx would answer what the manifest allows.
std::wstring GetWindowsVersion();
