#pragma once
// The pictures of the main window, drawn in code: the program's logo in the header and the two
// host logos (index 0 and 1) shown over the tab row.
#include <windows.h>

void PaintProgramLogo(const DRAWITEMSTRUCT& item);
void PaintHostLogo(const DRAWITEMSTRUCT& item, int index);
