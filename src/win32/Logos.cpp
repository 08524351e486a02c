#include "win32/Logos.h"

#include <algorithm>

#include "win32/Handle.h"

namespace {

HFONT LogoFont(int height, int weight) {
  return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

void Fill(HDC dc, RECT r, COLORREF color) {
  GdiObject brush(CreateSolidBrush(color));
  FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
}

void Text(HDC dc, RECT r, const wchar_t* text, int height, int weight, COLORREF color, UINT format) {
  GdiObject font(LogoFont(height, weight));
  Selected selectedFont(dc, font.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  DrawTextW(dc, text, -1, &r, format | DT_NOPREFIX);
}

struct HostStyle {
  COLORREF band, accent, text;
  const wchar_t* title;
  const wchar_t* tagline;
};

constexpr HostStyle kHostStyles[2] = {
    {RGB(0x1E, 0x4E, 0x8C), RGB(0xF2, 0xA9, 0x00), RGB(0xFF, 0xFF, 0xFF), L"VELTO", L"perakende"},
    {RGB(0x2E, 0x7D, 0x32), RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF), L"VELTO", L"eczane"},
};

}  // namespace

void PaintProgramLogo(const DRAWITEMSTRUCT& item, COLORREF background) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  Fill(dc, r, background);
  const int size = std::min(r.right - r.left, r.bottom - r.top) - 2;
  RECT disc{r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2, 0, 0};
  disc.right = disc.left + size;
  disc.bottom = disc.top + size;
  GdiObject brush(CreateSolidBrush(RGB(0x1E, 0x4E, 0x8C)));
  GdiObject pen(CreatePen(PS_SOLID, std::max(2, size / 24), RGB(0xF2, 0xA9, 0x00)));
  {
    Selected selectedBrush(dc, brush.Get());
    Selected selectedPen(dc, pen.Get());
    Ellipse(dc, disc.left, disc.top, disc.right, disc.bottom);
  }
  Text(dc, disc, L"N", size * 2 / 3, FW_BOLD, RGB(0xFF, 0xFF, 0xFF), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void PaintHostLogo(const DRAWITEMSTRUCT& item, int index, COLORREF background) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  if (index < 0 || index > 1) {
    Fill(dc, r, background);
    return;
  }
  // Designed at 165 x 38.
  const int width = r.right - r.left, height = r.bottom - r.top;
  auto x = [&](int design) { return MulDiv(design, width, 165); };
  auto y = [&](int design) { return MulDiv(design, height, 38); };
  const HostStyle& style = kHostStyles[index];
  Fill(dc, r, style.band);
  RECT stripe{r.left, r.bottom - y(4), r.right, r.bottom};
  Fill(dc, stripe, style.accent);
  RECT title{r.left + x(8), r.top, r.left + x(96), r.bottom - y(4)};
  Text(dc, title, style.title, y(24), FW_HEAVY, style.text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  RECT tagline{r.left + x(96), r.top, r.right - x(6), r.bottom - y(4)};
  Text(dc, tagline, style.tagline, y(13), FW_NORMAL, style.accent, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}
