#include "win32/PeImage.h"

#include <windows.h>

#include "win32/Handle.h"

namespace {

bool ReadAt(HANDLE file, LONGLONG offset, void* buffer, DWORD size) {
  LARGE_INTEGER at;
  at.QuadPart = offset;
  DWORD got = 0;
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, buffer, size, &got, nullptr) &&
         got == size;
}

}  // namespace

PeProbe ProbePeImage(const std::wstring& path) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};

  PeProbe notPe{PeProbe::Kind::NotPe, 0};
  IMAGE_DOS_HEADER dos{};
  if (!ReadAt(file.Get(), 0, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE) return notPe;
  // The NT headers sit within the first few kilobytes of any real image.
  if (dos.e_lfanew <= 0 || dos.e_lfanew > 0x100000) return notPe;

  struct {
    DWORD signature;
    IMAGE_FILE_HEADER file;
  } nt{};
  if (!ReadAt(file.Get(), dos.e_lfanew, &nt, sizeof nt) || nt.signature != IMAGE_NT_SIGNATURE)
    return notPe;
  return {PeProbe::Kind::Pe, nt.file.Machine};
}

int MachineBits(std::uint16_t machine) {
  switch (machine) {
    case IMAGE_FILE_MACHINE_I386:
      return 32;
    case IMAGE_FILE_MACHINE_AMD64:
      return 64;
    default:
      return 0;
  }
}

std::uint16_t OwnMachine() {
#if defined(_M_X64) || defined(__x86_64__)
  return IMAGE_FILE_MACHINE_AMD64;
#elif defined(_M_IX86) || defined(__i386__)
  return IMAGE_FILE_MACHINE_I386;
#elif defined(__aarch64__)
  return IMAGE_FILE_MACHINE_ARM64;
#else
#error "unknown target machine"
#endif
}
