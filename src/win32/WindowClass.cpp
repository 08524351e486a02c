#include "win32/WindowClass.h"

namespace {

HICON ClassIcon(HINSTANCE instance, int iconId, int metric) {
  if (iconId == 0) return nullptr;
  const int size = GetSystemMetrics(metric);
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size, 0));
}

}  // namespace

WindowClass::WindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, int iconId)
    : instance_(instance),
      name_(name),
      bigIcon_(ClassIcon(instance, iconId, SM_CXICON)),
      smallIcon_(ClassIcon(instance, iconId, SM_CXSMICON)) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance_;
  wc.hIcon = bigIcon_.Get();
  wc.hIconSm = smallIcon_.Get();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name_.c_str();
  registered_ = RegisterClassExW(&wc) != 0;
  if (!registered_) error_ = GetLastError();
}

// The icons go after the class, as members destroyed after this body.
WindowClass::~WindowClass() {
  if (registered_) UnregisterClassW(name_.c_str(), instance_);
}
