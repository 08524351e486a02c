#pragma once
// File helpers for the end-to-end tests. Paths are Windows paths.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadBytes(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
bool FileExists(const std::wstring& path);
// Moves a file's last-write time an hour on, as a copy or an editor that keeps the bytes does.
bool WriteTimeAnHourLater(const std::wstring& path);
// Polls until the file exists or `timeoutMs` has passed.
bool WaitForFile(const std::wstring& path, DWORD timeoutMs);
// Removes a folder with everything in it.
void RemoveTree(const std::wstring& folder);
// Lines of a text file without their line ends; empty when the file is missing.
std::vector<std::string> ReadLines(const std::wstring& path);
// UTF-8 of a wide text, for messages and comparisons with journal bytes.
std::string Narrow(const std::wstring& text);
// Folder of this test program, with its trailing backslash.
std::wstring TestProgramFolder();
