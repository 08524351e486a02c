#pragma once
// Small rules of start-up, restart and log saving.
#include <optional>
#include <string>
#include <vector>

#include "port/FileProbe.h"

#include "port/Clock.h"

// Folder part of a path, with its trailing backslash.
std::u16string FolderOf(const std::u16string& path);
// Name part of a path.
std::u16string FileNameOf(const std::u16string& path);

// The program started again on a restart: Velto-Nilo.Exe when this one is named
// velto-nilo.exe (any letter case), else Nilo.Exe, in the same folder.
std::u16string RestartTargetFor(const std::u16string& exePath);

// Exe folder + COMPUTERNAME + "." + USERNAME.
std::u16string DataFolderFor(const std::u16string& exePath, const std::u16string& computerName,
                             const std::u16string& userName);

// True when a name the data folder is made of could lead out of the exe folder or name another
// folder: it holds "\\", "/", ":" or "..".
bool LeadsOutOfItsFolder(const std::u16string& name);

// YYYYMMDD-HHNNSSZZZ.log
std::u16string LogFileName(const LocalTime& t);

// What the log and the status file say, once, when the data folder is not on a local NTFS (or
// ReFS) volume, where a power cut can undo or tear the writes every answer rests on; nullopt
// when it is, or when the system did not name the file system.
std::optional<std::u16string> VolumeWarning(const VolumeKind& volume, const std::u16string& folder);
// Said when broad groups (their system names) may write into an existing data folder: anyone
// who can drop a file there prints real fiscal receipts.
std::optional<std::u16string> OpenFolderWarning(const std::vector<std::u16string>& writers,
                                                const std::u16string& folder);
