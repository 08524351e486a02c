#pragma once
// Where DLLs may come from: never the current directory or PATH, where anyone who can write
// to them could place a DLL named like one we (or the register library) load.
#include <windows.h>

#include <string>

// Takes the current directory out of the search and, where the system has it, limits the
// default search to the program's folder and the system folder. Called first thing.
void RestrictDllSearch();

using LoadLibraryExFunction = HMODULE(WINAPI*)(LPCWSTR, HANDLE, DWORD);

// Loads the DLL at the full path `path` so that its own imports come from its folder or the
// system folder only. Systems without the search flags refuse them (ERROR_INVALID_PARAMETER);
// there the older altered search order is used. `load` is LoadLibraryExW except in tests.
HMODULE LoadFromItsOwnFolder(const std::wstring& path, LoadLibraryExFunction load = LoadLibraryExW);
