#include "win32/Theme.h"

namespace theme {

bool HighContrastOn() {
  HIGHCONTRASTW hc{sizeof hc, 0, nullptr};
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

Palette SystemPalette() {
  Palette p{};
  p.window = p.page = p.tab = p.tabHot = GetSysColor(COLOR_BTNFACE);
  p.button = p.buttonHot = p.buttonPressed = p.buttonDisabled = p.window;
  p.input = GetSysColor(COLOR_WINDOW);
  p.inputDisabled = p.window;
  p.border = GetSysColor(COLOR_BTNSHADOW);
  p.text = p.textMuted = p.borderHot = GetSysColor(COLOR_BTNTEXT);
  p.textDisabled = GetSysColor(COLOR_GRAYTEXT);
  p.accent = p.accentHot = p.accentPressed = p.focus = GetSysColor(COLOR_HIGHLIGHT);
  p.accentText = p.check = GetSysColor(COLOR_HIGHLIGHTTEXT);
  return p;
}

void Theme::Refresh(bool highContrast) {
  custom_ = false;
  colors_ = SystemPalette();
  if (!highContrast) {
    colors_ = kCarbon;
    custom_ = true;
  }
  const COLORREF surfaces[4] = {colors_.window, colors_.page, colors_.input, colors_.inputDisabled};
  for (int i = 0; i < 4; ++i) {
    brushes_[i].Reset(CreateSolidBrush(surfaces[i]));
    // Without our brushes the theme cannot be drawn: the system look takes over.
    if (!brushes_[i]) custom_ = false;
  }
  if (!custom_) colors_ = SystemPalette();
}

HBRUSH Theme::Brush(Surface surface) const {
  HBRUSH brush = static_cast<HBRUSH>(brushes_[static_cast<int>(surface)].Get());
  return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace theme
