#pragma once
// Paths as the file functions get them: "\\?\C:\..." or "\\?\UNC\server\share\...". With that
// form Windows takes the name as it is written: no 260-character limit, and "CON.xml" or
// "NUL.xml" name files, not devices. The path must be absolute and free of "." and ".."
// parts, as the program's own paths are (the exe's folder and names below it).
#include <string>

std::wstring ExtendedPath(const std::wstring& path);
std::wstring ExtendedPath(const std::u16string& path);
