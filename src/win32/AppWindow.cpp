#include "win32/AppWindow.h"

#include <commctrl.h>

#include "shell/MainForm.h"
#include "win32/ControlIds.h"
#include "win32/Dpi.h"
#include "win32/Logos.h"
#include "win32/TrayIcon.h"
#include "win32/Win32Error.h"
#include "win32/Win32Host.h"
#include "win32/Win32Texts.h"
#include "win32/Win32View.h"
#include "win32/WindowMessages.h"
#include "win32/WindowRects.h"
#include "win32/WinText.h"
#include "shell/ShellTexts.h"

namespace {

// Fixed-size tool window: small caption, close button only; still the task-bar window.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;

// Which notification of which control (or tray menu command) runs which handler.
struct CommandRoute {
  int id;
  int code;
  void (MainForm::*handler)();
};

constexpr CommandRoute kCommandRoutes[] = {
    {IDC_BAGLANBTN, BN_CLICKED, &MainForm::BaglanBtnClick},
    {IDC_LABEL1, STN_CLICKED, &MainForm::Label1Click},
    {IDC_LOGOIMAGE, STN_CLICKED, &MainForm::LogoImageClick},
    {IDC_LOGTEMIZLEBTN, BN_CLICKED, &MainForm::LogTemizleBtnClick},
    {IDC_LOGKAYDETBTN, BN_CLICKED, &MainForm::LogKaydetBtnClick},
    {IDC_COMBOBOX1, CBN_SELCHANGE, &MainForm::ComboBox1Change},
    {IDC_UYGULABTN, BN_CLICKED, &MainForm::UygulaBtnClick},
    {IDC_VARSAYILANBTN, BN_CLICKED, &MainForm::VarsayilanBtnClick},
    {IDC_DEPARTIPTALBTN, BN_CLICKED, &MainForm::DepartIptalBtnClick},
    {IDC_DEPARTILETBTN, BN_CLICKED, &MainForm::DepartIletBtnClick},
    {IDC_ZRAPORBTN, BN_CLICKED, &MainForm::ZRaporBtnClick},
    {IDC_XRAPORBTN, BN_CLICKED, &MainForm::XRaporBtnClick},
    {IDM_UYGULAMAYI_AC, 0, &MainForm::UygulamayA1Click},
    {IDM_CIKIS, 0, &MainForm::k1Click},
};

// Fields whose leave handler runs when the focus goes from them to another control.
struct FieldRoute {
  int id;
  void (MainForm::*handler)();
};

constexpr FieldRoute kFieldRoutes[] = {
    {IDC_EDIT5, &MainForm::Edit5Exit},
    {IDC_FISNOTU_1, &MainForm::FisNotu_1Exit},
};

}  // namespace

AppWindow::AppWindow(HINSTANCE instance, MainForm& form, Win32View& view, Win32Host& host)
    : instance_(instance),
      class_(instance, kMainWindowClass, WndProc, IDI_APP),
      form_(form),
      view_(view),
      host_(host),
      net_(view) {}

AppWindow::~AppWindow() {
  tray_.reset();
  if (hwnd_) DestroyWindow(hwnd_);
  SetWin32FailureLog({});
}

bool AppWindow::Create() {
  if (!class_) {
    failure_ = ReportWin32Failure(L"RegisterClassExW", class_.Error());
    return false;
  }

  look_.theme.Refresh(theme::HighContrastOn());
  look_.dpi = SystemDpi();
  const SIZE outer = OuterSize(look_.Scale(kDesignClientWidth), look_.Scale(kDesignClientHeight), kStyle, kExStyle,
                               look_.dpi);
  const std::wstring caption = ToWide(shell_text::kCaptionStarting);
  if (!CreateWindowExW(kExStyle, class_.Name(), caption.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, outer.cx,
                       outer.cy, nullptr, nullptr, instance_, this)) {
    failure_ = ReportWin32Failure(L"CreateWindowExW");
    return false;
  }
  return true;
}

void AppWindow::Show(int showCommand) {
  const RECT window = WindowRect(hwnd_);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = window.right - window.left, height = window.bottom - window.top;
  Win32Check(SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
                          work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER),
             L"SetWindowPos");
  ShowWindow(hwnd_, showCommand);
  Win32Check(UpdateWindow(hwnd_), L"UpdateWindow");
}

void AppWindow::ReportProblem(const std::wstring& text) {
  form_.Context().Log(FromWide(text));  // kept on disk like every log line
  notices_.push_back(text);
  if (notices_.size() == 1) Win32Check(PostMessageW(hwnd_, kNoticeMessage, 0, 0), L"PostMessageW");
}

LRESULT CALLBACK AppWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<AppWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<AppWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  self->net_.Run([&] {
    result = self->HandleMessage(message, wParam, lParam);
    // Every message has had its handling; now the application looks for the exit request.
    if (self->ready_) self->form_.WndProc(message, wParam, static_cast<std::intptr_t>(lParam));
  });
  return result;
}

LRESULT CALLBACK AppWindow::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR data) {
  const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
  auto* self = reinterpret_cast<AppWindow*>(data);
  if (message == WM_KILLFOCUS) {
    self->net_.Run([&] { self->OnFieldLeft(static_cast<int>(id), reinterpret_cast<HWND>(wParam)); });
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(field, FieldProc, id);
  }
  return result;
}

LRESULT AppWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (tray_ && tray_->HandleMessage(message, wParam, lParam)) return 0;
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE)
        Win32Check(PostMessageW(hwnd_, kActivatedMessage, 0, 0), L"PostMessageW");
      break;
    case kActivatedMessage:
      form_.FormActivate();
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;  // never holds Windows up: the sale record settles an open sale at the next start
    case WM_ENDSESSION:
      if (wParam) form_.SessionEnding();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_TIMER:
      if (wParam == kListenFolderTimerId) form_.ListenFolderTimerTimer();
      if (wParam == kStatusTimerId) form_.StatusTimerTimer();
      return 0;
    case kFolderChangedMessage:
      form_.DataFolderChanged();
      return 0;
    case kNoticeMessage:
      OnShowNotices();
      return 0;
    case kTrayMessage:
      OnTray(wParam, lParam);
      return 0;
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_SETCURSOR:
      if (OnSetCursor(reinterpret_cast<HWND>(wParam))) return TRUE;
      break;
    case WM_ERASEBKGND:
      if (OnEraseBackground(reinterpret_cast<HDC>(wParam))) return TRUE;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      if (HBRUSH brush = OnControlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
        return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      OnSystemLookChanged();
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void AppWindow::OnCreate() {
  look_.dpi = WindowDpi(hwnd_);
  fonts_ = MakeWindowFonts(look_.dpi);
  controls_ = CreateWindowControls(hwnd_, instance_, fonts_, look_.dpi);
  ApplyLook();
  for (const FieldRoute& route : kFieldRoutes) {
    Win32Check(
        SetWindowSubclass(GetDlgItem(hwnd_, route.id), FieldProc, route.id, reinterpret_cast<DWORD_PTR>(this)),
        L"SetWindowSubclass");
  }
  view_.Attach(hwnd_, &controls_);
  // Failures reported so far (a control that could not be made) reach the log now.
  SetWin32FailureLog([this](const std::wstring& line) { view_.AppendLog(FromWide(line)); });
  // The dialog's buttons are window events like the others: under the same safety net.
  question_.SetHandlers({
      [this](const std::u16string& z, const std::u16string& r) { net_.Run([&] { form_.SaleOutcomePrinted(z, r); }); },
      [this] { net_.Run([&] { form_.SaleOutcomeNotPrinted(); }); },
      [this] { net_.Run([&] { form_.SaleQuestionClosed(); }); },
  });
  view_.AttachQuestion(&question_);
  host_.SetOwnWindow(hwnd_);
  // May end the process (another copy runs, no host program).
  form_.FormCreate();
  // Also the retry of a poll timer the system would not start.
  if (!SetTimer(hwnd_, kStatusTimerId, kStatusIntervalMs, nullptr)) ReportWin32Failure(L"SetTimer");
  tray_ = std::make_unique<TrayIcon>(hwnd_, instance_, win32_text::kApplicationTitle);
  view_.AttachTray(tray_.get());
  ready_ = true;
}

void AppWindow::OnClose() {
  if (form_.FormClose() != MainForm::CloseAction::Free) return;  // stays, or hidden by the application
  ready_ = false;
  DestroyWindow(hwnd_);
  host_.Exit(0);
}

void AppWindow::OnDestroy() {
  KillTimer(hwnd_, kListenFolderTimerId);
  KillTimer(hwnd_, kStatusTimerId);
  SetWin32FailureLog({});
  view_.AttachTray(nullptr);
  tray_.reset();
  PostQuitMessage(0);
}

void AppWindow::OnCommand(int id, int code) {
  for (const CommandRoute& route : kCommandRoutes) {
    if (route.id == id && route.code == code) return (form_.*route.handler)();
  }
}

void AppWindow::OnFieldLeft(int id, HWND next) {
  // Only a move to another control of this window: the window losing the focus as a whole
  // (another program, closing to the tray, a message box) leaves the field as it is.
  if (!ready_ || !next || !IsChild(hwnd_, next)) return;
  for (const FieldRoute& route : kFieldRoutes) {
    if (route.id == id) return (form_.*route.handler)();
  }
}

LRESULT AppWindow::OnNotify(const NMHDR& header) {
  if (header.code == NM_CUSTOMDRAW) return OnCustomDraw(reinterpret_cast<const NMCUSTOMDRAW&>(header));
  if (header.hwndFrom != controls_.pageControl || header.code != TCN_SELCHANGE) return 0;
  const int page = static_cast<int>(SendMessageW(controls_.pageControl, TCM_GETCURSEL, 0, 0));
  ShowPageControls(controls_, page);
  form_.PageControl1Change(page);
  return 0;
}

LRESULT AppWindow::OnCustomDraw(const NMCUSTOMDRAW& draw) {
  switch (controls_.KindOf(draw.hdr.hwndFrom).value_or(ControlKind::Label)) {
    case ControlKind::CheckBox:
      return theme::DrawCheckBox(look_, draw);
    case ControlKind::Button:
      // SYNC stands out while it can be pressed.
      return theme::DrawButton(look_, draw, draw.hdr.hwndFrom == controls_[Control::BaglanBtn]);
    default:
      return CDRF_DODEFAULT;
  }
}

void AppWindow::OnTray(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(lParam)) {
    case WM_LBUTTONDBLCLK:
    case NIN_BALLOONUSERCLICK:
      form_.UygulamayA1Click();
      return;
  }
  if (tray_ && TrayIcon::OpensMenu(wParam, lParam))
    OnCommand(static_cast<int>(tray_->TrackMenu(TrayIcon::MenuAnchor(wParam, lParam))), 0);
}

void AppWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  const COLORREF background = look_.theme.Colors().window;
  if (item.CtlID == IDC_LOGOBTN) PaintProgramLogo(item, background);
  else if (item.CtlID == IDC_LOGOIMAGE) PaintHostLogo(item, view_.HostLogo(), background);
  else if (item.CtlID == IDC_FRAME) theme::DrawFrame(look_, item);
}

bool AppWindow::OnSetCursor(HWND over) {
  if (over != controls_[Control::BaglanBtn]) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

void AppWindow::OnShowNotices() {
  // Taken out first: the box pumps messages, and an exit request may end the window meanwhile.
  std::vector<std::wstring> notices;
  notices.swap(notices_);
  for (const std::wstring& text : notices) {
    if (!hwnd_) return;
    MessageBoxW(hwnd_, text.c_str(), win32_text::kApplicationTitle, MB_OK | MB_ICONWARNING);
  }
}

bool AppWindow::OnEraseBackground(HDC dc) {
  if (!look_.theme.Custom()) return false;
  const RECT client = ClientRect(hwnd_);
  FillRect(dc, &client, look_.theme.Brush(theme::Surface::Window));
  return true;
}

HBRUSH AppWindow::OnControlColor(UINT message, HDC dc, HWND control) {
  using theme::Surface;
  // Read-only and disabled edits ask with WM_CTLCOLORSTATIC; the opened list of a drop-down
  // list (not one of ours) with WM_CTLCOLORLISTBOX.
  const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ||
                     controls_.KindOf(control) == ControlKind::Edit;
  const bool enabled = IsWindowEnabled(control);
  Surface surface = OnPage(controls_, control) ? Surface::Page : Surface::Window;
  if (field) surface = enabled ? Surface::Input : Surface::InputDisabled;
  return theme::ControlColors(look_, dc, surface, !enabled);
}

void AppWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  look_.dpi = dpi;
  // The controls take the new fonts before the old ones are deleted.
  WindowFonts fonts = MakeWindowFonts(dpi);
  ApplyLayout(controls_, fonts, dpi);
  fonts_ = std::move(fonts);
  FitWindowToDpi(&suggested);
  Win32Check(RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN),
             L"RedrawWindow");
}

void AppWindow::OnSystemLookChanged() {
  const bool wasCustom = look_.theme.Custom();
  look_.theme.Refresh(theme::HighContrastOn());
  if (wasCustom != look_.theme.Custom()) ApplyLook();
  Win32Check(RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN),
             L"RedrawWindow");
}

void AppWindow::ApplyLook() {
  theme::UseDarkTitleBar(hwnd_, look_.theme.Custom());
  for (const Placed& p : controls_.placed) {
    switch (p.kind) {
      case ControlKind::Tabs: theme::SkinTabControl(p.window, &look_); break;
      case ControlKind::Edit: theme::SkinEdit(p.window, &look_); break;
      case ControlKind::DropList: theme::SkinDropList(p.window, &look_); break;
      default: break;
    }
  }
  FitWindowToDpi(nullptr);
}

void AppWindow::FitWindowToDpi(const RECT* suggested) {
  const SIZE outer = OuterSize(look_.Scale(kDesignClientWidth), look_.Scale(kDesignClientHeight), kStyle, kExStyle,
                               look_.dpi);
  const RECT now = WindowRect(hwnd_);
  const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
  if (!suggested && now.right - now.left == outer.cx && now.bottom - now.top == outer.cy) return;
  Win32Check(SetWindowPos(hwnd_, nullptr, at.x, at.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE),
             L"SetWindowPos");
  // Where the frame does not scale with the window (older systems, Wine), the client area
  // still gets its design size.
  const RECT client = ClientRect(hwnd_);
  const int dx = look_.Scale(kDesignClientWidth) - client.right, dy = look_.Scale(kDesignClientHeight) - client.bottom;
  if (dx != 0 || dy != 0)
    Win32Check(SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx + dx, outer.cy + dy,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE),
               L"SetWindowPos");
}
