#include "win32/ArLibraryLoader.h"

#include <cstring>
#include <cwchar>

#include "win32/DllSearch.h"
#include "win32/PeImage.h"
#include "win32/Win32Texts.h"

namespace {

std::wstring Number(unsigned long value) { return std::to_wstring(value); }

std::wstring Hex16(std::uint16_t value) {
  wchar_t text[8];
  std::swprintf(text, 8, L"0x%04X", static_cast<unsigned>(value));
  return text;
}

ArLibrary Failed(ArLoadFailure failure, std::wstring message) {
  ArLibrary result;
  result.failure = failure;
  result.message = std::move(message);
  return result;
}

// A wrong-architecture or non-PE file is named before the loader sees it: the loader's own
// answer (ERROR_BAD_EXE_FORMAT) does not say which side is 32 bit.
bool CheckImage(const std::wstring& path, ArLibrary* failure) {
  PeProbe probe = ProbePeImage(path);
  if (probe.kind == PeProbe::Kind::Unreadable) return true;  // let the loader tell why
  if (probe.kind == PeProbe::Kind::NotPe) {
    *failure = Failed(ArLoadFailure::NotALibrary, FillText(win32_text::kLibraryNotALibrary, {kArLibraryFileName}));
    return false;
  }
  if (probe.machine == OwnMachine()) return true;
  int bits = MachineBits(probe.machine);
  if (bits != 0 && MachineBits(OwnMachine()) != 0) {
    *failure = Failed(ArLoadFailure::WrongArchitecture,
                      FillText(win32_text::kLibraryWrongArchitecture,
                               {kArLibraryFileName, Number(bits), Number(MachineBits(OwnMachine()))}));
  } else {
    *failure = Failed(ArLoadFailure::WrongArchitecture,
                      FillText(win32_text::kLibraryForeignMachine, {kArLibraryFileName, Hex16(probe.machine)}));
  }
  return false;
}

ArLibrary LoadFailure(DWORD error) {
  if (error == ERROR_BAD_EXE_FORMAT)
    return Failed(ArLoadFailure::NotALibrary, FillText(win32_text::kLibraryNotALibrary, {kArLibraryFileName}));
  // The file itself was there a moment ago; a "not found" now means one of its imports.
  if (error == ERROR_MOD_NOT_FOUND)
    return Failed(ArLoadFailure::LoadError,
                  FillText(win32_text::kLibraryDependencyMissing, {kArLibraryFileName, Number(error)}));
  return Failed(ArLoadFailure::LoadError, FillText(win32_text::kLibraryLoadFailed, {kArLibraryFileName, Number(error)}));
}

// The one place that turns exported addresses into typed function pointers. FARPROC goes
// through the generic function type first, which the compiler accepts as a neutral cast.
template <typename Fn>
Fn Resolve(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Name of the first function the module lacks, or nullptr when all 30 are there.
const char* ResolveAll(HMODULE module, ArApi* api) {
  const char* missing = nullptr;
#define AR_RESOLVE(name, result, params)                       \
  api->name = Resolve<name##_fn>(module, #name);               \
  if (!api->name && !missing) missing = #name;
  AR_FUNCTIONS(AR_RESOLVE)
#undef AR_RESOLVE
  return missing;
}

std::wstring Widen(const char* ascii) { return std::wstring(ascii, ascii + std::strlen(ascii)); }

}  // namespace

ArLibrary LoadArLibrary(const std::wstring& folder) {
  const std::wstring path = folder + kArLibraryFileName;

  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return Failed(ArLoadFailure::FileMissing, FillText(win32_text::kLibraryMissing, {kArLibraryFileName, path}));

  ArLibrary failure;
  if (!CheckImage(path, &failure)) return failure;

  HMODULE module = LoadFromItsOwnFolder(path);
  if (!module) return LoadFailure(GetLastError());

  ArLibrary result;
  result.module = ModuleHandle(module);
  ArApi api;
  if (const char* missing = ResolveAll(module, &api)) {
    result.failure = ArLoadFailure::FunctionMissing;
    result.message = FillText(win32_text::kLibraryFunctionMissing, {kArLibraryFileName, Widen(missing)});
    result.module = ModuleHandle();  // nothing of it will be called
    return result;
  }
  result.device = DeviceLibrary(api);
  return result;
}

std::wstring ExePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring ExeFolder() {
  std::wstring path = ExePath();
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}
