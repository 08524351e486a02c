#pragma once
// Who may use the data folder. Anyone who can write there can print real fiscal receipts, so
// the folder the program makes is the cashier's alone, and a folder that exists already is
// looked at for broad groups that may write into it.
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

// The access list of a folder made for the user running the program: that user, SYSTEM and
// the administrators, full control, inherited by what is made inside; nothing inherited from
// above. nullopt when the user's identity cannot be read.
std::optional<std::wstring> PrivateFolderSddl();
// The same for the user with this SID ("S-1-5-21-...").
std::wstring PrivateFolderSddlFor(const std::wstring& userSid);
// Makes the folder with that access list; false when it could not be made.
bool CreateFolderForUserOnly(const std::wstring& path);
// The broad groups allowed to write into the folder: "Everyone", "Users", "Authenticated
// Users". A folder without an access list is open to everyone. Empty when none may, or when
// the access list cannot be read.
std::vector<std::u16string> BroadWritersOf(const std::wstring& path);
// The same for an access list in hand; a null one is open to everyone.
std::vector<std::u16string> BroadWritersIn(const ACL* dacl);
