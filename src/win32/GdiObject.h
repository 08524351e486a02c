#pragma once
// Owns a GDI object (font, brush, bitmap): DeleteObject when it goes away.
#include <windows.h>

#include <utility>

class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(HGDIOBJ object) : object_(object) {}
  GdiObject(GdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() { Reset(); }

  HGDIOBJ Get() const { return object_; }

 private:
  void Reset() {
    if (object_) DeleteObject(object_);
    object_ = nullptr;
  }
  HGDIOBJ object_ = nullptr;
};
