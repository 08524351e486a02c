#pragma once
// Owners of Windows handles: each closes its handle when it goes away. One template, with the
// handle type, the value that means "none" and the closing call as its traits.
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
  void Reset(Type h = nullptr) {
    if (h_) Traits::Close(h_);
    h_ = Traits::Normal(h);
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

using Handle = UniqueHandle<KernelHandleTraits>;
using FileHandle = UniqueHandle<FileHandleTraits>;
using ModuleHandle = UniqueHandle<ModuleTraits>;
using GdiObject = UniqueHandle<GdiObjectTraits>;
