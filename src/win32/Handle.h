#pragma once
// Owns a kernel handle: CloseHandle when it goes away. FileHandle treats
// INVALID_HANDLE_VALUE as empty, as CreateFileW answers it on failure.
#include <windows.h>

#include <utility>

template <bool kInvalidIsEmpty>
class BasicHandle {
 public:
  BasicHandle() = default;
  explicit BasicHandle(HANDLE h) : h_(Normal(h)) {}
  BasicHandle(BasicHandle&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
  BasicHandle& operator=(BasicHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, nullptr);
    }
    return *this;
  }
  BasicHandle(const BasicHandle&) = delete;
  BasicHandle& operator=(const BasicHandle&) = delete;
  ~BasicHandle() { Reset(); }

  HANDLE Get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  void Reset(HANDLE h = nullptr) {
    if (h_) CloseHandle(h_);
    h_ = Normal(h);
  }

 private:
  static HANDLE Normal(HANDLE h) { return kInvalidIsEmpty && h == INVALID_HANDLE_VALUE ? nullptr : h; }
  HANDLE h_ = nullptr;
};

using Handle = BasicHandle<false>;
using FileHandle = BasicHandle<true>;
