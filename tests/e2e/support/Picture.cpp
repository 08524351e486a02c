#include "support/Picture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "support/Files.h"
#include "support/Png.h"

Picture CaptureScreen(const RECT& r) {
  Picture picture;
  picture.width = r.right - r.left;
  picture.height = r.bottom - r.top;
  if (picture.width <= 0 || picture.height <= 0) return {};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* bgra = static_cast<const std::uint8_t*>(bits);
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(picture.width) * picture.height; i < n; ++i) {
      picture.rgb[i * 3 + 0] = bgra[i * 4 + 2];
      picture.rgb[i * 3 + 1] = bgra[i * 4 + 1];
      picture.rgb[i * 3 + 2] = bgra[i * 4 + 0];
    }
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (picture.rgb.empty()) return {};
  return picture;
}

bool SavePng(const Picture& picture, const std::wstring& path) {
  const std::vector<std::uint8_t> png = EncodePng(picture.width, picture.height, picture.rgb);
  return WriteBytes(path, std::string(png.begin(), png.end()));
}

double Luminance(COLORREF color) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(color)) + 0.7152 * channel(GetGValue(color)) + 0.0722 * channel(GetBValue(color));
}

double Contrast(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

RECT Inside(const Picture& picture, RECT region) {
  region.left = std::max<LONG>(region.left, 0);
  region.top = std::max<LONG>(region.top, 0);
  region.right = std::min<LONG>(region.right, picture.width);
  region.bottom = std::min<LONG>(region.bottom, picture.height);
  return region;
}

constexpr double kInkContrast = 1.25;  // below it: the background and its faint neighbours
constexpr double kStrongInkContrast = 3.0;  // the strokes of a letter, not its smoothed edges

}  // namespace

std::size_t InkAtSides(const Picture& picture, RECT region) {
  region = Inside(picture, region);
  if (region.right - region.left < 2) return 0;
  const COLORREF background = MeasureText(picture, region).background;
  std::size_t ink = 0;
  for (int y = region.top; y < region.bottom; ++y)
    for (int x : {static_cast<int>(region.left), static_cast<int>(region.right - 1)})
      if (Contrast(picture.At(x, y), background) >= kInkContrast) ++ink;
  return ink;
}

TextSample MeasureText(const Picture& picture, RECT region) {
  region = Inside(picture, region);
  TextSample sample;
  std::map<COLORREF, std::size_t> counts;
  for (int y = region.top; y < region.bottom; ++y)
    for (int x = region.left; x < region.right; ++x) ++counts[picture.At(x, y)];
  if (counts.empty()) return sample;
  sample.background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                        return a.second < b.second;
                      })->first;
  const double backgroundLuminance = Luminance(sample.background);
  std::vector<std::pair<double, bool>> ink;  // contrast, lighter
  for (const auto& [color, count] : counts) {
    const double contrast = Contrast(color, sample.background);
    if (contrast < kInkContrast) continue;
    for (std::size_t i = 0; i < count; ++i) ink.emplace_back(contrast, Luminance(color) > backgroundLuminance);
  }
  sample.inkPixels = ink.size();
  if (ink.empty()) return sample;
  std::sort(ink.begin(), ink.end());
  const auto& strong = ink[ink.size() * 9 / 10];
  sample.inkContrast = strong.first;
  sample.inkLighter = strong.second;
  return sample;
}

std::size_t TextLines(const Picture& picture, RECT region) {
  region = Inside(picture, region);
  const COLORREF background = MeasureText(picture, region).background;
  std::size_t lines = 0;
  bool inLine = false;
  for (int y = region.top; y < region.bottom; ++y) {
    bool ink = false;
    for (int x = region.left; x < region.right && !ink; ++x)
      ink = Contrast(picture.At(x, y), background) >= kStrongInkContrast;
    if (ink && !inLine) ++lines;
    inLine = ink;
  }
  return lines;
}
