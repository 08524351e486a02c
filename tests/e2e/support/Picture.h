#pragma once
// Pictures of windows taken from the screen, and the colour measures the look tests use
// (relative luminance and contrast ratio as WCAG defines them).
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom

  COLORREF At(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return RGB(p[0], p[1], p[2]);
  }
};

// What the screen shows in `screenRect` (BitBlt from the screen DC).
Picture CaptureScreen(const RECT& screenRect);
bool SavePng(const Picture& picture, const std::wstring& path);

double Luminance(COLORREF color);
double Contrast(COLORREF a, COLORREF b);

// Text measured in a picture region: its background is the region's commonest colour, its
// ink the pixels that stand out from it.
struct TextSample {
  COLORREF background = 0;
  std::size_t inkPixels = 0;
  double inkContrast = 0;    // contrast of the ink's strong strokes (90th percentile)
  bool inkLighter = false;   // the strong strokes are lighter than the background
};
TextSample MeasureText(const Picture& picture, RECT region);
// Pixels of ink (standing out from the region's commonest colour) in the region's first and
// last columns: a caption cut off at its control's edge leaves some there.
std::size_t InkAtSides(const Picture& picture, RECT region);
// Lines of text in the region: bands of rows with strong ink, apart by rows without.
std::size_t TextLines(const Picture& picture, RECT region);
