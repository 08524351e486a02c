#pragma once
// Owners of Windows handles: each closes its handle when it goes away. One template, with the
// handle type, the value that means "none" and the closing call as its traits; small classes
// for the device contexts that are given back to their window, and for a GDI object selected
// into a device context for a while.
#include <windows.h>

#include <utility>

template <typename Traits>
class UniqueHandle {
 public:
  using Type = typename Traits::Type;

  UniqueHandle() = default;
  explicit UniqueHandle(Type h) : h_(Traits::Normal(h)) {}
  UniqueHandle(UniqueHandle&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, nullptr);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  Type Get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  // Gives the handle up to the caller, who closes it.
  Type Release() { return std::exchange(h_, nullptr); }
  void Reset(Type h = nullptr) {
    if (h_) Traits::Close(h_);
    h_ = Traits::Normal(h);
  }
  // For a call that hands a new handle out through a pointer: closes the one held and lends
  // the empty slot.
  Type* Put() {
    Reset();
    return &h_;
  }

 private:
  Type h_ = nullptr;
};

struct KernelHandleTraits {
  using Type = HANDLE;
  static HANDLE Normal(HANDLE h) { return h; }
  static void Close(HANDLE h) { CloseHandle(h); }
};

// CreateFileW answers INVALID_HANDLE_VALUE on failure: held as no handle.
struct FileHandleTraits : KernelHandleTraits {
  static HANDLE Normal(HANDLE h) { return h == INVALID_HANDLE_VALUE ? nullptr : h; }
};

struct ModuleTraits {
  using Type = HMODULE;
  static HMODULE Normal(HMODULE h) { return h; }
  static void Close(HMODULE h) { FreeLibrary(h); }
};

// Fonts, brushes, bitmaps.
struct GdiObjectTraits {
  using Type = HGDIOBJ;
  static HGDIOBJ Normal(HGDIOBJ h) { return h; }
  static void Close(HGDIOBJ h) { DeleteObject(h); }
};

struct IconTraits {
  using Type = HICON;
  static HICON Normal(HICON h) { return h; }
  static void Close(HICON h) { DestroyIcon(h); }
};

struct MenuTraits {
  using Type = HMENU;
  static HMENU Normal(HMENU h) { return h; }
  static void Close(HMENU h) { DestroyMenu(h); }
};

// A device context of our own (CreateCompatibleDC).
struct MemoryDcTraits {
  using Type = HDC;
  static HDC Normal(HDC h) { return h; }
  static void Close(HDC h) { DeleteDC(h); }
};

// Memory the system allocated for us with LocalAlloc, typed as the call hands it out.
template <typename Pointer>
struct LocalMemoryTraits {
  using Type = Pointer;
  static Pointer Normal(Pointer h) { return h; }
  static void Close(Pointer h) { LocalFree(h); }
};

using Handle = UniqueHandle<KernelHandleTraits>;
using FileHandle = UniqueHandle<FileHandleTraits>;
using ModuleHandle = UniqueHandle<ModuleTraits>;
using GdiObject = UniqueHandle<GdiObjectTraits>;
using Icon = UniqueHandle<IconTraits>;
using Menu = UniqueHandle<MenuTraits>;
using MemoryDc = UniqueHandle<MemoryDcTraits>;
using LocalMemory = UniqueHandle<LocalMemoryTraits<HLOCAL>>;
using LocalText = UniqueHandle<LocalMemoryTraits<wchar_t*>>;  // FormatMessageW, ConvertSidToStringSidW

// A window's DC (GetWindowDC, or GetDC for the client area; a null window is the screen),
// given back with ReleaseDC.
class WindowDc {
 public:
  enum Area { Client, Whole };
  explicit WindowDc(HWND window, Area area = Client)
      : window_(window), dc_(area == Whole ? GetWindowDC(window) : GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint ... EndPaint.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &ps_)) {}
  ~PaintDc() { EndPaint(window_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// Selects a GDI object into a DC and puts the previous one back when it goes away. A null
// object (or DC) selects nothing.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~Selected() {
    if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};
