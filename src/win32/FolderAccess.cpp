#include "win32/FolderAccess.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include "win32/Handle.h"

namespace {

std::optional<std::wstring> UserSidText() {
  Handle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return std::nullopt;
  DWORD size = 0;
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> buffer(size);
  if (!GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return std::nullopt;
  const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
  LocalText text;
  if (!ConvertSidToStringSidW(user->User.Sid, text.Put())) return std::nullopt;
  return std::wstring(text.Get());
}

// Rights that let a group put a file into the folder or change one there.
constexpr ACCESS_MASK kWriteRights =
    FILE_WRITE_DATA | FILE_APPEND_DATA | GENERIC_WRITE | GENERIC_ALL | WRITE_DAC | WRITE_OWNER;

struct BroadGroup {
  WELL_KNOWN_SID_TYPE type;
  const char16_t* name;
};
constexpr BroadGroup kBroadGroups[] = {
    {WinWorldSid, u"Everyone"},
    {WinBuiltinUsersSid, u"Users"},
    {WinAuthenticatedUserSid, u"Authenticated Users"},
};

}  // namespace

std::wstring PrivateFolderSddlFor(const std::wstring& userSid) {
  // P: protected, nothing inherited; OICI: files and folders made inside inherit it.
  return L"D:P(A;OICI;FA;;;" + userSid + L")(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
}

std::optional<std::wstring> PrivateFolderSddl() {
  const std::optional<std::wstring> user = UserSidText();
  if (!user) return std::nullopt;
  return PrivateFolderSddlFor(*user);
}

bool CreateFolderForUserOnly(const std::wstring& path) {
  const std::optional<std::wstring> sddl = PrivateFolderSddl();
  if (!sddl) return false;
  LocalMemory descriptor;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl->c_str(), SDDL_REVISION_1, descriptor.Put(),
                                                            nullptr)) {
    return false;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.Get(), FALSE};
  return CreateDirectoryW(path.c_str(), &attributes) != FALSE;
}

std::vector<std::u16string> BroadWritersOf(const std::wstring& path) {
  PACL dacl = nullptr;  // inside the descriptor
  LocalMemory descriptor;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                            nullptr, descriptor.Put()) != ERROR_SUCCESS) {
    return {};
  }
  return BroadWritersIn(dacl);
}

std::vector<std::u16string> BroadWritersIn(const ACL* constDacl) {
  if (!constDacl) return {u"Everyone"};  // no access list at all: open to everyone
  ACL* dacl = const_cast<ACL*>(constDacl);  // GetAce takes a non-const list it only reads
  std::vector<std::u16string> writers;
  for (const BroadGroup& group : kBroadGroups) {
    unsigned char sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof sid;
    if (!CreateWellKnownSid(group.type, nullptr, sid, &sidSize)) continue;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
      void* ace = nullptr;
      if (!GetAce(dacl, i, &ace)) continue;
      const auto* header = static_cast<const ACE_HEADER*>(ace);
      if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) continue;
      const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
      if ((allowed->Mask & kWriteRights) == 0) continue;
      if (EqualSid(const_cast<DWORD*>(&allowed->SidStart), sid)) {
        writers.push_back(group.name);
        break;
      }
    }
  }
  return writers;
}
