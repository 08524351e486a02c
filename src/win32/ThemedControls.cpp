#include "win32/ThemedControls.h"

#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string>

#include "win32/Handle.h"
#include "win32/Win32Error.h"
#include "win32/WindowRects.h"

namespace theme {
namespace {

constexpr wchar_t kHotProperty[] = L"Nilo.Hot";  // index + 1 of the part under the mouse, 0 none
constexpr wchar_t kSkinnedProperty[] = L"Nilo.Skin";  // set while a control drawn whole is skinned
constexpr UINT_PTR kSkinId = 1;

void Fill(HDC dc, const RECT& r, COLORREF color) {
  SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// A line of `width` pixels just inside `r`.
void Border(HDC dc, RECT r, COLORREF color, int width = 1) {
  Fill(dc, {r.left, r.top, r.right, r.top + width}, color);
  Fill(dc, {r.left, r.bottom - width, r.right, r.bottom}, color);
  Fill(dc, {r.left, r.top, r.left + width, r.bottom}, color);
  Fill(dc, {r.right - width, r.top, r.right, r.bottom}, color);
}

COLORREF SurfaceColor(const Palette& c, Surface surface) {
  switch (surface) {
    case Surface::Page: return c.page;
    case Surface::Input: return c.input;
    case Surface::InputDisabled: return c.inputDisabled;
    default: return c.window;
  }
}

std::wstring TextOf(HWND w) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
  return text;
}

HGDIOBJ FontOf(HWND control) { return reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)); }

// `text` centred in `r` both ways; with DT_WORDBREAK it breaks between words.
void DrawCentred(HDC dc, const std::wstring& text, RECT r, COLORREF color, UINT flags) {
  RECT need = r;
  DrawTextW(dc, text.c_str(), -1, &need, flags | DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
  const int height = need.bottom - need.top;
  RECT at{r.left, r.top + (r.bottom - r.top - height) / 2, r.right, 0};
  at.bottom = at.top + height;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), -1, &at, flags | DT_CENTER | DT_NOPREFIX);
}

// A control drawn whole keeps one buffer for its life: a memory DC and a bitmap of the
// control's size, made again only when the size changes.
class PaintBuffer {
 public:
  // The memory DC with a bitmap of `size` to select; nullptr when either cannot be made.
  HDC Prepare(HDC target, SIZE size) {
    if (!dc_) dc_.Reset(CreateCompatibleDC(target));
    if (!dc_) return nullptr;
    if (!bitmap_ || size.cx != size_.cx || size.cy != size_.cy) {
      bitmap_.Reset(CreateCompatibleBitmap(target, size.cx, size.cy));
      size_ = bitmap_ ? size : SIZE{};
    }
    return bitmap_ ? dc_.Get() : nullptr;
  }
  HGDIOBJ Bitmap() const { return bitmap_.Get(); }

 private:
  MemoryDc dc_;
  GdiObject bitmap_;
  SIZE size_{};
};

// One paint through the control's buffer, copied to the target at the end so a repaint never
// flickers; straight onto the target when the buffer cannot be made.
class BufferedPaint {
 public:
  BufferedPaint(PaintBuffer& buffer, HDC target, const RECT& r)
      : target_(target), r_(r), dc_(buffer.Prepare(target, {r.right - r.left, r.bottom - r.top})),
        bitmap_(dc_, dc_ ? buffer.Bitmap() : nullptr) {}
  ~BufferedPaint() {
    if (dc_) BitBlt(target_, r_.left, r_.top, r_.right - r_.left, r_.bottom - r_.top, dc_, 0, 0, SRCCOPY);
  }
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;
  HDC Dc() const { return dc_ ? dc_ : target_; }

 private:
  HDC target_;
  RECT r_;
  HDC dc_;
  Selected bitmap_;
};

// What a control drawn whole carries from its skinning to its destruction.
struct WholeSkin {
  const Look* look;
  PaintBuffer buffer;
};

int Hot(HWND w) { return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(w, kHotProperty))) - 1; }

// Records the part under the mouse; true when it changed. Asks for WM_MOUSELEAVE.
bool SetHot(HWND w, int index) {
  if (Hot(w) == index) return false;
  SetPropW(w, kHotProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(index + 1)));
  if (index >= 0) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, w, 0};
    TrackMouseEvent(&track);
  }
  return true;
}

// ---- tab control ----

// Controls we draw whole: no erase, and WM_PAINT (through the control's buffer) and
// WM_PRINTCLIENT (onto the DC given) both go to paint. Empty for every other message.
std::optional<LRESULT> PaintWhole(HWND w, UINT m, WPARAM wp, WholeSkin& skin,
                                  void (*paint)(HWND, HDC, const Look&)) {
  switch (m) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PaintDc target(w);
      const RECT client = ClientRect(w);
      BufferedPaint buffered(skin.buffer, target.Get(), client);
      paint(w, buffered.Dc(), *skin.look);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(w, reinterpret_cast<HDC>(wp), *skin.look);
      return 0;
  }
  return std::nullopt;
}

void PaintTabs(HWND w, HDC dc, const Look& look) {
  const Palette& c = look.theme.Colors();
  const RECT client = ClientRect(w);
  Fill(dc, client, c.window);

  const int count = static_cast<int>(SendMessageW(w, TCM_GETITEMCOUNT, 0, 0));
  const int selected = static_cast<int>(SendMessageW(w, TCM_GETCURSEL, 0, 0));
  const int hot = Hot(w);
  RECT first{};
  SendMessageW(w, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  RECT page = client;
  page.top = first.bottom;
  Fill(dc, page, c.page);
  Border(dc, page, c.border);

  Selected font(dc, FontOf(w));
  for (int i = 0; i < count; ++i) {
    RECT r{};
    SendMessageW(w, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
    const bool isSelected = i == selected;
    RECT face = r;
    if (isSelected) face.bottom = page.top + 1;  // open into the page
    Fill(dc, face, isSelected ? c.page : i == hot ? c.tabHot : c.tab);
    Fill(dc, {face.left, face.top, face.right, face.top + 1}, c.border);
    Fill(dc, {face.left, face.top, face.left + 1, face.bottom}, c.border);
    Fill(dc, {face.right - 1, face.top, face.right, face.bottom}, c.border);
    const int bar = isSelected ? look.Scale(kTabBarHeight) : 0;
    if (isSelected) Fill(dc, {face.left, face.top, face.right, face.top + bar}, c.focus);

    wchar_t caption[64] = L"";
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 64;
    SendMessageW(w, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    RECT text = r;
    InflateRect(&text, -look.Scale(kTabPadding), -look.Scale(kTabPadding));
    text.top += bar;
    DrawCentred(dc, caption, text, isSelected ? c.text : c.textMuted, DT_WORDBREAK);
    if (isSelected && GetFocus() == w) {
      RECT ring = r;
      InflateRect(&ring, -look.Scale(2), -look.Scale(2));
      ring.top += bar;
      Border(dc, ring, c.focus);
    }
  }
}

int TabAt(HWND w, LPARAM at) {
  TCHITTESTINFO hit{{GET_X_LPARAM(at), GET_Y_LPARAM(at)}, 0};
  return static_cast<int>(SendMessageW(w, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

LRESULT CALLBACK TabProc(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  auto* skin = reinterpret_cast<WholeSkin*>(ref);
  if (m == WM_NCDESTROY) {
    RemoveWindowSubclass(w, TabProc, kSkinId);
    RemovePropW(w, kHotProperty);
    RemovePropW(w, kSkinnedProperty);
    delete skin;
  } else if (skin->look->theme.Custom()) {
    if (const auto painted = PaintWhole(w, m, wp, *skin, PaintTabs)) return *painted;
    switch (m) {
      case WM_MOUSEMOVE:
        if (SetHot(w, TabAt(w, lp))) Win32Check(InvalidateRect(w, nullptr, FALSE), L"InvalidateRect");
        break;
      case WM_MOUSELEAVE:
        if (SetHot(w, -1)) Win32Check(InvalidateRect(w, nullptr, FALSE), L"InvalidateRect");
        break;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        Win32Check(InvalidateRect(w, nullptr, FALSE), L"InvalidateRect");
        break;
    }
  }
  return DefSubclassProc(w, m, wp, lp);
}

// ---- edits ----

void PaintEditEdge(HWND w, const Look& look) {
  if (!(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) return;
  const Palette& c = look.theme.Colors();
  WindowDc windowDc(w, WindowDc::Whole);
  HDC dc = windowDc.Get();
  if (!dc) return;
  RECT r = WindowRect(w);
  OffsetRect(&r, -r.left, -r.top);
  const bool enabled = IsWindowEnabled(w);
  Border(dc, r, GetFocus() == w ? c.focus : c.border);
  InflateRect(&r, -1, -1);
  Border(dc, r, enabled ? c.input : c.inputDisabled);
}

// A disabled edit draws its text in the system's grey, unreadable on the dark field: the text
// is drawn here in the theme's disabled colour, where the edit would put it.
void PaintDisabledEdit(HWND w, HDC dc, const Look& look) {
  const Palette& c = look.theme.Colors();
  const RECT client = ClientRect(w);
  Fill(dc, client, c.inputDisabled);
  std::wstring text = TextOf(w);
  const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
  if (style & ES_PASSWORD) {
    const auto mask = static_cast<wchar_t>(SendMessageW(w, EM_GETPASSWORDCHAR, 0, 0));
    text.assign(text.size(), mask ? mask : L'*');
  }
  RECT format = client;
  SendMessageW(w, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const UINT align = (style & ES_RIGHT) ? DT_RIGHT : (style & ES_CENTER) ? DT_CENTER : DT_LEFT;
  Selected font(dc, FontOf(w));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, c.textDisabled);
  DrawTextW(dc, text.c_str(), -1, &format, align | DT_SINGLELINE | DT_NOPREFIX | DT_TOP);
}

LRESULT CALLBACK EditProc(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  const Look& look = *reinterpret_cast<const Look*>(ref);
  if (m == WM_NCDESTROY) {
    RemoveWindowSubclass(w, EditProc, kSkinId);
    return DefSubclassProc(w, m, wp, lp);
  }
  if (!look.theme.Custom()) return DefSubclassProc(w, m, wp, lp);
  switch (m) {
    case WM_NCPAINT: {
      const LRESULT result = DefSubclassProc(w, m, wp, lp);
      PaintEditEdge(w, look);
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
      const LRESULT result = DefSubclassProc(w, m, wp, lp);
      Win32Check(RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE), L"RedrawWindow");
      return result;
    }
    case WM_PAINT:
      if (!IsWindowEnabled(w) && !(GetWindowLongPtrW(w, GWL_STYLE) & ES_MULTILINE)) {
        PaintDc dc(w);
        PaintDisabledEdit(w, dc.Get(), look);
        return 0;
      }
      break;
  }
  return DefSubclassProc(w, m, wp, lp);
}

// ---- drop-down lists ----

void PaintDropList(HWND w, HDC dc, const Look& look) {
  const Palette& c = look.theme.Colors();
  const RECT client = ClientRect(w);
  const bool enabled = IsWindowEnabled(w);
  const bool open = SendMessageW(w, CB_GETDROPPEDSTATE, 0, 0) != 0;
  Fill(dc, client, enabled ? c.input : c.inputDisabled);
  Border(dc, client, enabled && (open || GetFocus() == w) ? c.focus : enabled && Hot(w) == 0 ? c.borderHot : c.border);

  std::wstring text;
  const LRESULT index = SendMessageW(w, CB_GETCURSEL, 0, 0);
  if (index != CB_ERR) {
    const LRESULT length = SendMessageW(w, CB_GETLBTEXTLEN, index, 0);
    if (length > 0) {
      text.assign(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(w, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<std::size_t>(length));
    }
  }
  const int arrow = look.Scale(kComboArrowWidth);
  RECT textRect{client.left + look.Scale(4), client.top, client.right - arrow, client.bottom};
  Selected font(dc, FontOf(w));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? c.text : c.textDisabled);
  DrawTextW(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

  // A chevron pointing down.
  const int cx = client.right - arrow / 2, cy = (client.top + client.bottom) / 2, half = look.Scale(4);
  GdiObject pen(CreatePen(PS_SOLID, look.Scale(2) / 2 + 1, enabled ? c.textMuted : c.textDisabled));
  Selected selectedPen(dc, pen.Get());
  POINT chevron[3] = {{cx - half, cy - half / 2}, {cx, cy + half / 2}, {cx + half, cy - half / 2}};
  Polyline(dc, chevron, 3);
}

LRESULT CALLBACK DropListProc(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  auto* skin = reinterpret_cast<WholeSkin*>(ref);
  if (m == WM_NCDESTROY) {
    RemoveWindowSubclass(w, DropListProc, kSkinId);
    RemovePropW(w, kHotProperty);
    RemovePropW(w, kSkinnedProperty);
    delete skin;
    return DefSubclassProc(w, m, wp, lp);
  }
  if (!skin->look->theme.Custom()) return DefSubclassProc(w, m, wp, lp);
  if (const auto painted = PaintWhole(w, m, wp, *skin, PaintDropList)) return *painted;
  switch (m) {
    case WM_MOUSEMOVE:
      if (SetHot(w, 0)) Win32Check(InvalidateRect(w, nullptr, FALSE), L"InvalidateRect");
      break;
    case WM_MOUSELEAVE:
      if (SetHot(w, -1)) Win32Check(InvalidateRect(w, nullptr, FALSE), L"InvalidateRect");
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_COMMAND:
    case CB_SETCURSEL:
    case CB_SHOWDROPDOWN: {
      // The control paints parts of itself on these outside WM_PAINT: paint it over.
      const LRESULT result = DefSubclassProc(w, m, wp, lp);
      Win32Check(InvalidateRect(w, nullptr, FALSE), L"InvalidateRect");
      return result;
    }
  }
  return DefSubclassProc(w, m, wp, lp);
}

}  // namespace

LRESULT DrawButton(const Look& look, const NMCUSTOMDRAW& draw, bool accent) {
  if (!look.theme.Custom() || draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  const Palette& c = look.theme.Colors();
  const LRESULT state = SendMessageW(draw.hdr.hwndFrom, BM_GETSTATE, 0, 0);
  const bool disabled = draw.uItemState & CDIS_DISABLED;
  const bool pressed = (draw.uItemState & CDIS_SELECTED) || (state & BST_PUSHED);
  const bool hot = (draw.uItemState & CDIS_HOT) || (state & BST_HOT);
  const bool focus = draw.uItemState & CDIS_FOCUS;

  COLORREF face = pressed ? c.buttonPressed : hot ? c.buttonHot : c.button;
  COLORREF edge = hot ? c.borderHot : c.border;
  COLORREF text = c.text;
  if (disabled) {
    face = c.buttonDisabled;
    edge = c.border;
    text = c.textDisabled;
  } else if (accent) {
    face = edge = pressed ? c.accentPressed : hot ? c.accentHot : c.accent;
    text = c.accentText;
  }
  HDC dc = draw.hdc;
  RECT r = draw.rc;
  Fill(dc, r, face);
  Border(dc, r, edge);
  if (focus && !disabled) {
    RECT ring = r;
    InflateRect(&ring, -look.Scale(2), -look.Scale(2));
    Border(dc, ring, c.focus);
  }
  RECT caption = r;
  InflateRect(&caption, -look.Scale(kButtonPadding), -look.Scale(kButtonPadding) / 2);
  if (pressed) OffsetRect(&caption, 0, 1);
  Selected font(dc, FontOf(draw.hdr.hwndFrom));
  DrawCentred(dc, TextOf(draw.hdr.hwndFrom), caption, text, DT_WORDBREAK);
  return CDRF_SKIPDEFAULT;
}

LRESULT DrawCheckBox(const Look& look, const NMCUSTOMDRAW& draw) {
  if (!look.theme.Custom() || draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  const Palette& c = look.theme.Colors();
  HWND w = draw.hdr.hwndFrom;
  const bool disabled = draw.uItemState & CDIS_DISABLED;
  const bool hot = (draw.uItemState & CDIS_HOT) || (SendMessageW(w, BM_GETSTATE, 0, 0) & BST_HOT);
  const bool focus = draw.uItemState & CDIS_FOCUS;
  const bool checked = SendMessageW(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
  HDC dc = draw.hdc;
  const RECT r = draw.rc;
  Fill(dc, r, c.window);

  const int size = look.Scale(kCheckBoxSize);
  RECT box{r.left, r.top + (r.bottom - r.top - size) / 2, r.left + size, 0};
  box.bottom = box.top + size;
  Fill(dc, box, disabled ? c.inputDisabled : checked ? c.focus : c.input);
  Border(dc, box, disabled ? c.border : (focus || checked) ? c.focus : hot ? c.borderHot : c.border);
  if (checked) {
    const int s = size;
    GdiObject pen(CreatePen(PS_SOLID, std::max(2, look.Scale(2)), disabled ? c.textDisabled : c.check));
    Selected selectedPen(dc, pen.Get());
    POINT tick[3] = {{box.left + s * 3 / 13, box.top + s * 7 / 13},
                     {box.left + s * 5 / 13, box.top + s * 9 / 13},
                     {box.left + s * 10 / 13, box.top + s * 4 / 13}};
    Polyline(dc, tick, 3);
  }

  const std::wstring caption = TextOf(w);
  Selected font(dc, FontOf(w));
  RECT text{box.right + look.Scale(kCheckBoxGap), r.top, r.right, r.bottom};
  RECT need = text;
  DrawTextW(dc, caption.c_str(), -1, &need, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, disabled ? c.textDisabled : c.text);
  DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (focus) {
    const int height = need.bottom - need.top;
    RECT ring{text.left - 2, text.top + (text.bottom - text.top - height) / 2 - 1, need.right + 2, 0};
    ring.bottom = ring.top + height + 2;
    Border(dc, ring, c.focus);
  }
  return CDRF_SKIPDEFAULT;
}

void DrawFrame(const Look& look, const DRAWITEMSTRUCT& item) {
  const Palette& c = look.theme.Colors();
  HDC dc = item.hDC;
  const RECT r = item.rcItem;
  const std::wstring caption = TextOf(item.hwndItem);
  if (caption.empty()) {
    Border(dc, r, c.border);
    return;
  }
  Selected font(dc, FontOf(item.hwndItem));
  SIZE size{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  const int line = r.top + size.cy / 2;
  const int textLeft = r.left + look.Scale(kFrameCaptionIndent), pad = look.Scale(kFrameCaptionPadding);
  Fill(dc, {r.left, line, r.left + 1, r.bottom}, c.border);
  Fill(dc, {r.right - 1, line, r.right, r.bottom}, c.border);
  Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, c.border);
  Fill(dc, {r.left, line, textLeft - pad, line + 1}, c.border);
  Fill(dc, {std::min<LONG>(textLeft + size.cx + pad, r.right), line, r.right, line + 1}, c.border);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, c.textMuted);
  RECT text{textLeft, r.top, r.right - 1, r.top + size.cy};
  DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

namespace {

// The build number of the real Windows, not the one a compatibility shim reports; 0 when
// unknown.
DWORD WindowsBuild() {
  using GetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto getVersion =
      ntdll ? reinterpret_cast<GetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion"))) : nullptr;
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!getVersion || getVersion(&version) != 0 || version.dwMajorVersion < 10) return 0;
  return version.dwBuildNumber;
}

// Windows 10 1809 (build 17763) or later: the first with a dark title bar and dark scroll bars.
bool DarkModeOffered() { return DarkTitleBarAttribute(WindowsBuild()) != 0; }

}  // namespace

HBRUSH ControlColors(const Look& look, HDC dc, Surface surface, bool disabled) {
  if (!look.theme.Custom()) return nullptr;
  const Palette& c = look.theme.Colors();
  SetTextColor(dc, disabled ? c.textDisabled : c.text);
  SetBkColor(dc, SurfaceColor(c, surface));
  return look.theme.Brush(surface);
}

namespace {

// Each control is skinned once; its skin goes with it at WM_NCDESTROY.
void SkinWhole(HWND w, SUBCLASSPROC proc, const Look* look) {
  if (!w || GetPropW(w, kSkinnedProperty)) return;
  auto* skin = new WholeSkin{look, {}};
  if (!SetWindowSubclass(w, proc, kSkinId, reinterpret_cast<DWORD_PTR>(skin))) {
    delete skin;
    return;
  }
  SetPropW(w, kSkinnedProperty, reinterpret_cast<HANDLE>(skin));
}

}  // namespace

void SkinTabControl(HWND tabs, const Look* look) { SkinWhole(tabs, TabProc, look); }

void SkinEdit(HWND edit, const Look* look) {
  Win32Check(SetWindowSubclass(edit, EditProc, kSkinId, reinterpret_cast<DWORD_PTR>(look)), L"SetWindowSubclass");
  // Dark scroll bars from Windows 10 1809 on; older systems keep theirs.
  static const bool darkScrollBars = DarkModeOffered();
  if (darkScrollBars && (GetWindowLongPtrW(edit, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)))
    SetWindowTheme(edit, look->theme.Custom() ? L"DarkMode_Explorer" : nullptr, nullptr);
}

void SkinDropList(HWND combo, const Look* look) { SkinWhole(combo, DropListProc, look); }

void UseDarkTitleBar(HWND window, bool dark) {
  using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  // Elsewhere dwmapi is not even loaded: the title bar stays the system's.
  static const SetAttribute set = [] {
    if (!DarkModeOffered()) return SetAttribute{};
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length > MAX_PATH - 12) return SetAttribute{};
    lstrcatW(path, L"\\dwmapi.dll");
    HMODULE dwm = LoadLibraryW(path);  // kept for the life of the program
    return dwm ? reinterpret_cast<SetAttribute>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")))
               : SetAttribute{};
  }();
  static const DWORD attribute = DarkTitleBarAttribute(WindowsBuild());
  if (!set || !attribute) return;
  const BOOL value = dark ? TRUE : FALSE;
  set(window, attribute, &value, sizeof value);
}

DWORD DarkTitleBarAttribute(DWORD build) {
  if (build >= 19041) return 20;  // DWMWA_USE_IMMERSIVE_DARK_MODE
  if (build >= 17763) return 19;  // the same attribute under its number before 20H1
  return 0;
}

}  // namespace theme
