#pragma once
// Finding the point-of-sale application installed one folder above the working directory.
#include <optional>
#include <string>

class FileSystem;

// The current directory with every occurrence of its last component removed, letter case
// ignored: C:\Kasa\Sync gives C:\Kasa\, C:\ stays C:\.
std::u16string HostFolderOf(const std::u16string& currentDirectory);

// Logo image index (0 or 1) of the first host program found, or nullopt when none is there.
std::optional<int> DetectHostLogo(const FileSystem& files, const std::u16string& hostFolder);
