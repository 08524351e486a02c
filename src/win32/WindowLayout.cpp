#include "win32/WindowLayout.h"

#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell/ShellTexts.h"

#include "win32/ControlIds.h"
#include "win32/Theme.h"
#include "win32/Win32Error.h"
#include "win32/WindowTexts.h"

namespace {

constexpr int kHeaderHeight = 72;
constexpr int kSquare = 67;
constexpr int kRowHeight = 31;
constexpr int kPageGap = 20;
constexpr int kBottomBar = 31;
constexpr int kButtonRow = 42;
constexpr int kPageInset = 6;  // page controls from the tab control's page edges
static_assert(kWarningLabelWidth == kDesignClientWidth - 4 - 2 * kPageInset - 10);
constexpr int kSmallestWarningFontHeight = -8;
constexpr int kFieldHeight = 22;  // edits and drop-down lists
constexpr int kLogoPanelLeft = 319, kLogoPanelWidth = 165, kLogoPanelHeight = 38;

HFONT MakeFont(int height, int weight) {
  return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, theme::kFontFace);
}

// Creates controls with one parent and instance; each is recorded with its design place and
// font, and placed for the screen's scale afterwards.
class Builder {
 public:
  Builder(HWND parent, HINSTANCE instance, WindowControls& out) : parent_(parent), instance_(instance), out_(out) {}

  HWND Make(ControlKind kind, const wchar_t* cls, const wchar_t* text, DWORD style, RECT r, int id,
            DWORD exStyle = 0, FontKind font = FontKind::Normal) const {
    HWND w = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    if (!w) {
      ReportWin32Failure(L"CreateWindowExW");
      return nullptr;
    }
    out_.placed.push_back({w, kind, r, font});
    return w;
  }
  HWND Label(const wchar_t* text, RECT r, int id = -1, DWORD style = 0, FontKind font = FontKind::Normal) const {
    return Make(ControlKind::Label, WC_STATICW, text, SS_LEFT | style, r, id, 0, font);
  }
  // Frames, with or without a caption, are drawn by the window and paint only their edges and
  // caption; transparent, so what lies beneath them (the tab control's page) is painted first
  // and a page change leaves nothing of the previous page inside.
  HWND Frame(RECT r, const wchar_t* caption = L"") const {
    return Make(ControlKind::Frame, WC_STATICW, caption, SS_OWNERDRAW, r, IDC_FRAME, WS_EX_TRANSPARENT);
  }
  HWND Group(const wchar_t* text, RECT r) const { return Frame(r, text); }
  HWND Button(const wchar_t* text, RECT r, int id, DWORD style = 0) const {
    return Make(ControlKind::Button, WC_BUTTONW, text, BS_PUSHBUTTON | WS_TABSTOP | style, r, id);
  }
  HWND Edit(RECT r, int id, int limit, DWORD style = 0) const {
    HWND w = Make(ControlKind::Edit, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP | style, r, id, WS_EX_CLIENTEDGE);
    SendMessageW(w, EM_SETLIMITTEXT, limit, 0);
    return w;
  }
  HWND DropList(RECT r, int id) const {
    r.bottom += 200;  // room for the opened list
    return Make(ControlKind::DropList, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, r, id);
  }

 private:
  HWND parent_;
  HINSTANCE instance_;
  WindowControls& out_;
};

RECT Box(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// The two equal buttons at the bottom of a page.
std::vector<HWND> ButtonRow(const Builder& b, RECT page, const wchar_t* left, int leftId, const wchar_t* right,
                            int rightId) {
  const int half = (page.right - page.left) / 2;
  const int top = page.bottom - kButtonRow;
  return {b.Button(left, Box(page.left, top, half, kButtonRow), leftId),
          b.Button(right, Box(page.left + half, top, page.right - page.left - half, kButtonRow), rightId)};
}

void CreateHeader(const Builder& b, WindowControls& c, int width) {
  b.Frame(Box(2, 2, kSquare, kSquare));
  c.logoBtn = b.Make(ControlKind::Picture, WC_STATICW, L"", SS_OWNERDRAW, Box(5, 5, kSquare - 6, kSquare - 22), IDC_LOGOBTN);
  c.byControl[int(Control::VerLbl)] =
      b.Label(L"", Box(4, kSquare - 16, kSquare - 4, 14), IDC_VERLBL, SS_CENTER, FontKind::Version);

  const int left = kSquare + 6, right = width - kSquare - 6;
  b.Frame(Box(left, 3, right - left, kRowHeight));
  b.Frame(Box(left, 3 + kRowHeight + 4, right - left, kRowHeight));
  b.Label(window_text::kLabel1, Box(left + 8, 11, 200, 16), IDC_LABEL1, SS_NOTIFY);
  b.Label(window_text::kLabel2, Box(left + 8, 11 + kRowHeight + 4, 200, 16), IDC_LABEL2);
  c.byControl[int(Control::CommPortEdit)] = b.Edit(Box(right - 128, 7, 120, kFieldHeight), IDC_COMMPORTEDIT, 2, ES_NUMBER);
  c.byControl[int(Control::DeviceIdEdit)] =
      b.Edit(Box(right - 128, 7 + kRowHeight + 4, 120, kFieldHeight), IDC_DEVICEIDEDIT, 12);

  b.Frame(Box(width - kSquare - 2, 2, kSquare, kSquare));
  // The caption holds a line break; BS_MULTILINE shows both lines.
  c.byControl[int(Control::BaglanBtn)] =
      b.Button(L"", Box(width - kSquare, 4, kSquare - 4, kSquare - 4), IDC_BAGLANBTN, BS_MULTILINE | BS_CENTER);
}

void CreateLogPage(const Builder& b, WindowControls& c, RECT page) {
  RECT log = page;
  log.bottom -= kButtonRow + 4;
  c.opLog = b.Make(ControlKind::Edit, WC_EDITW, L"",
                   ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, log,
                   IDC_OPLOG, WS_EX_CLIENTEDGE);
  // The log only grows until the operator clears it: lift the edit control's default cap.
  SendMessageW(c.opLog, EM_SETLIMITTEXT, 0, 0);
  c.pages[0] = ButtonRow(b, page, window_text::kLogTemizleBtn, IDC_LOGTEMIZLEBTN, window_text::kLogKaydetBtn,
                         IDC_LOGKAYDETBTN);
  c.pages[0].push_back(c.opLog);
}

void CreateSettingsPage(const Builder& b, WindowControls& c, RECT page) {
  auto& p = c.pages[1];
  const int w = page.right - page.left, x = page.left, groupH = 50;
  int y = page.top;
  p.push_back(b.Group(window_text::kTimeoutPanel, Box(x, y, w, groupH)));
  c.byControl[int(Control::Edit5)] = b.Edit(Box(x + 10, y + 18, 60, kFieldHeight), IDC_EDIT5, 3, ES_NUMBER | ES_RIGHT);
  y += groupH + 6;
  p.push_back(b.Group(window_text::kMethodPanel, Box(x, y, w, groupH)));
  HWND combo = b.DropList(Box(x + 10, y + 18, 220, kFieldHeight), IDC_COMBOBOX1);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(window_text::kMethodBasic));
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(window_text::kMethodDetailed));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  c.byControl[int(Control::ComboBox1)] = combo;
  y += groupH + 6;
  p.push_back(b.Group(window_text::kFooterPanel, Box(x, y, w, groupH)));
  c.byControl[int(Control::FisNotu_1)] = b.Edit(Box(x + 10, y + 18, w - 20, kFieldHeight), IDC_FISNOTU_1, 24);
  for (Control k : {Control::Edit5, Control::ComboBox1, Control::FisNotu_1}) p.push_back(c[k]);

  auto buttons = ButtonRow(b, page, window_text::kVarsayilanBtn, IDC_VARSAYILANBTN, window_text::kUygulaBtn,
                           IDC_UYGULABTN);
  c.byControl[int(Control::VarsayilanBtn)] = buttons[0];
  c.byControl[int(Control::UygulaBtn)] = buttons[1];
  p.insert(p.end(), buttons.begin(), buttons.end());
}

void CreateSectionPage(const Builder& b, WindowControls& c, RECT page) {
  auto& p = c.pages[2];
  const int rows = 8, rowH = (page.bottom - page.top - kButtonRow - 4) / rows;
  const int listW = 110, numberW = 20;
  for (int row = 1; row <= rows; ++row) {
    const int y = page.top + (row - 1) * rowH + (rowH - kFieldHeight) / 2;
    p.push_back(b.Label(std::to_wstring(row).c_str(), Box(page.left + 4, y + 3, numberW - 4, 16), -1, SS_RIGHT));
    HWND name = b.Edit(Box(page.left + numberW + 4, y, page.right - page.left - numberW - listW - 12, kFieldHeight),
                       IDC_K_ADI_1 + row - 1, 30);
    HWND vat = b.DropList(Box(page.right - listW - 2, y, listW, kFieldHeight), IDC_K_KDV_1 + row - 1);
    c.byControl[int(SectionNameEdit(row))] = name;
    c.byControl[int(SectionVatList(row))] = vat;
    p.push_back(name);
    p.push_back(vat);
  }
  auto buttons = ButtonRow(b, page, window_text::kDepartIptalBtn, IDC_DEPARTIPTALBTN, window_text::kDepartIletBtn,
                           IDC_DEPARTILETBTN);
  p.insert(p.end(), buttons.begin(), buttons.end());
}

void CreateReportPage(const Builder& b, WindowControls& c, RECT page) {
  auto& p = c.pages[3];
  const int w = page.right - page.left, half = w / 2, x = page.left;
  int y = page.top;
  p.push_back(b.Button(window_text::kZRaporBtn, Box(x, y, half, kButtonRow), IDC_ZRAPORBTN));
  p.push_back(b.Button(window_text::kXRaporBtn, Box(x + half, y, w - half, kButtonRow), IDC_XRAPORBTN));
  y += kButtonRow + 8;
  p.push_back(b.Frame(Box(x, y, w, page.bottom - y)));
  p.push_back(b.Label(window_text::kWarningTitle, Box(x + 8, y + 8, w - 16, 16), -1, 0, FontKind::Bold));
  c.byControl[int(Control::LabelRpr)] =
      b.Label(L"", Box(x + 8, y + 28, kWarningLabelWidth, 60), IDC_LABELRPR, 0, FontKind::Warning);
  p.push_back(c[Control::LabelRpr]);
  p.push_back(b.Label(window_text::kPasswordTitle, Box(x + 8, y + 96, w - 16, 16), -1, 0, FontKind::Bold));
  HWND password = b.Edit(Box(x + 8, y + 116, 140, kFieldHeight), IDC_EDIT4, 12, ES_NUMBER | ES_PASSWORD);
  SendMessageW(password, EM_SETPASSWORDCHAR, L'*', 0);
  c.byControl[int(Control::Edit4)] = password;
  p.push_back(password);
}

}  // namespace

HGDIOBJ WindowFonts::Get(FontKind kind) const {
  switch (kind) {
    case FontKind::Version: return version.Get();
    case FontKind::Bold: return bold.Get();
    case FontKind::Warning: return warning.Get();
    default: return normal.Get();
  }
}

namespace {

// The report warning holds two lines apart by a CR; at the normal size its first line is wider
// than the window. The largest height from the normal one down at which each line fits whole on
// the label, measured with the font itself.
HFONT WarningFont(int dpi) {
  std::vector<std::wstring> lines(1);
  for (char16_t ch : std::u16string_view(shell_text::kReportWarning)) {
    if (ch == u'\r') lines.emplace_back();
    else lines.back() += static_cast<wchar_t>(ch);
  }
  const int room = theme::Scaled(kWarningLabelWidth, dpi);
  const int smallest = theme::Scaled(kSmallestWarningFontHeight, dpi);
  WindowDc screen(nullptr);
  MemoryDc dc(CreateCompatibleDC(screen.Get()));
  for (int height = theme::Scaled(theme::kFontHeight, dpi); height < smallest; ++height) {
    GdiObject font(MakeFont(height, FW_NORMAL));
    if (!dc || !font) break;
    Selected selected(dc.Get(), font.Get());
    bool fits = true;
    for (const std::wstring& line : lines) {
      SIZE size{};
      fits = fits && GetTextExtentPoint32W(dc.Get(), line.c_str(), static_cast<int>(line.size()), &size) &&
             size.cx <= room;
    }
    if (fits) return static_cast<HFONT>(font.Release());
  }
  return MakeFont(smallest, FW_NORMAL);
}

}  // namespace

WindowFonts MakeWindowFonts(int dpi) {
  auto height = [dpi](int design) { return theme::Scaled(design, dpi); };
  return {GdiObject(MakeFont(height(theme::kFontHeight), FW_NORMAL)),
          GdiObject(MakeFont(height(theme::kVersionFontHeight), FW_BOLD)),
          GdiObject(MakeFont(height(theme::kFontHeight), FW_BOLD)), GdiObject(WarningFont(dpi))};
}

WindowControls CreateWindowControls(HWND parent, HINSTANCE instance, const WindowFonts& fonts, int dpi) {
  const int width = kDesignClientWidth;
  WindowControls c;
  Builder b(parent, instance, c);

  // The host logo sits over the right end of the tab row, so it is made before the tab control
  // (earlier siblings stay on top).
  const int pagesTop = kHeaderHeight + kPageGap;
  c.logoImage = b.Make(ControlKind::Picture, WC_STATICW, L"", SS_OWNERDRAW | SS_NOTIFY,
                       Box(kLogoPanelLeft, pagesTop + 3, kLogoPanelWidth, kLogoPanelHeight), IDC_LOGOIMAGE);
  CreateHeader(b, c, width);

  const int pagesBottom = kDesignClientHeight - kBottomBar;
  c.byControl[int(Control::ShowProccMsg)] = b.Make(ControlKind::CheckBox, WC_BUTTONW, window_text::kShowProccMsg,
                                                   BS_AUTOCHECKBOX | WS_TABSTOP,
                                                   Box(8, pagesBottom + 6, 320, 20), IDC_SHOWPROCCMSG);

  RECT tabs = Box(2, pagesTop, width - 4, pagesBottom - pagesTop);
  c.pageControl = b.Make(ControlKind::Tabs, WC_TABCONTROLW, L"", TCS_FIXEDWIDTH | WS_CLIPSIBLINGS | WS_TABSTOP, tabs, IDC_PAGECONTROL1);
  for (int i = 0; i < kPageCount; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(window_text::kPages[i]);
    SendMessageW(c.pageControl, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  const RECT page{tabs.left + kPageInset, tabs.top + kTabHeight + kPageInset, tabs.right - kPageInset,
                  tabs.bottom - kPageInset};

  CreateLogPage(b, c, page);
  CreateSettingsPage(b, c, page);
  CreateSectionPage(b, c, page);
  CreateReportPage(b, c, page);

  ApplyLayout(c, fonts, dpi);
  // The tab control goes below every page control it frames.
  Win32Check(SetWindowPos(c.pageControl, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE),
             L"SetWindowPos");
  ShowPageControls(c, 0);
  return c;
}

void ApplyLayout(const WindowControls& controls, const WindowFonts& fonts, int dpi) {
  auto scaled = [dpi](int design) { return theme::Scaled(design, dpi); };
  for (const Placed& p : controls.placed) {
    const RECT& r = p.design;
    SendMessageW(p.window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(p.font)), FALSE);
    Win32Check(SetWindowPos(p.window, nullptr, scaled(r.left), scaled(r.top), scaled(r.right) - scaled(r.left),
                            scaled(r.bottom) - scaled(r.top), SWP_NOZORDER | SWP_NOACTIVATE),
               L"SetWindowPos");
  }
  SendMessageW(controls.pageControl, TCM_SETITEMSIZE, 0, MAKELPARAM(scaled(kTabWidth), scaled(kTabHeight)));
  // Drop-down lists as high as the edits beside them: the field is the item height plus its
  // edges.
  for (const Placed& p : controls.placed) {
    if (p.kind == ControlKind::DropList)
      SendMessageW(p.window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), scaled(kFieldHeight) - 6);
  }
}

std::optional<ControlKind> WindowControls::KindOf(HWND control) const {
  for (const Placed& p : placed)
    if (p.window == control) return p.kind;
  return std::nullopt;
}

bool OnPage(const WindowControls& controls, HWND control) {
  for (const auto& page : controls.pages)
    for (HWND w : page)
      if (w == control) return true;
  return false;
}
void ShowPageControls(const WindowControls& controls, int page) {
  for (int i = 0; i < kPageCount; ++i) {
    if (i == page) continue;
    for (HWND w : controls.pages[i]) ShowWindow(w, SW_HIDE);
  }
  if (page < 0 || page >= kPageCount) return;
  for (HWND w : controls.pages[page]) ShowWindow(w, SW_SHOW);
}
