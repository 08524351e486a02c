#pragma once
// The pictures of the main window, drawn in code: the program's logo in the header and the two
// host logos (index 0 and 1) shown over the tab row.
#include <windows.h>

// Drawn to the item's size, so they stay sharp at every screen scale; `background` is the
// surface they stand on.
void PaintProgramLogo(const DRAWITEMSTRUCT& item, COLORREF background);
void PaintHostLogo(const DRAWITEMSTRUCT& item, int index, COLORREF background);
