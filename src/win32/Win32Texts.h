#pragma once
// Turkish texts of the Windows layer: the application title of its message boxes and the
// reasons the register library could not be used. %1, %2, %3 are filled in by FillText.
#include <initializer_list>
#include <string>

namespace win32_text {

// Message boxes carry the application title, never the window caption: a box under the
// window caption would count as a running copy for a program that starts meanwhile.
inline constexpr wchar_t kApplicationTitle[] = L"Nilo\u00A0ÖKC\u00A0Sync";

// %1 the library's file name.
inline constexpr wchar_t kLibraryMissing[] = L"%1 bulunamadı: %2";  // %2 full path
inline constexpr wchar_t kLibraryWrongArchitecture[] =
    L"%1 %2 bit; bu program %3 bit. Programın %2 bit sürümünü kullanın.";
inline constexpr wchar_t kLibraryForeignMachine[] =
    L"%1 bu bilgisayarın işlemcisi için derlenmemiş (makine türü %2).";
inline constexpr wchar_t kLibraryNotALibrary[] = L"%1 geçerli bir Windows kütüphanesi değil.";
inline constexpr wchar_t kLibraryFunctionMissing[] =
    L"%1 içinde %2 işlevi yok; kütüphanenin sürümü bu programa uymuyor.";
inline constexpr wchar_t kLibraryDependencyMissing[] =
    L"%1 yüklenemedi: gerek duyduğu başka bir DLL bulunamadı (Windows hata kodu %2).";
inline constexpr wchar_t kLibraryLoadFailed[] = L"%1 yüklenemedi (Windows hata kodu %2).";

// A Windows call that failed: %1 the call, %2 the system's text, %3 the code.
inline constexpr wchar_t kCallFailed[] = L"Windows işlevi %1 başarısız oldu: %2 (Windows hata kodu %3)";
// The main window could not be made: the program cannot run. %1 the failure.
inline constexpr wchar_t kWindowNotCreated[] = L"Program penceresi oluşturulamadı; program kapanıyor.\n%1";

}  // namespace win32_text

// Replaces %1, %2, ... in `pattern` with the arguments in order.
std::wstring FillText(const wchar_t* pattern, std::initializer_list<std::wstring> args);
