// The look of the real window at two screen scales: a picture of each of the four pages,
// checked for a dark client area, light text that keeps its contrast, and captions that fit
// their controls. The pictures stay in the build tree (or NILO_PICTURES_DIR) for a person.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <functional>
#include <optional>
#include <sstream>

#include "support/Files.h"
#include "support/NiloProcess.h"
#include "support/Picture.h"
#include "support/StartNilo.h"
#include "support/Till.h"
#include "support/Timing.h"
#include "win32/ControlIds.h"
#include "win32/Dpi.h"
#include "win32/Theme.h"
#include "win32/WindowLayout.h"
#include "win32/WindowMessages.h"
#include "win32/WindowRects.h"
#include "win32/WindowTexts.h"

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";

// Sets the prefix's screen scale for the programs started meanwhile, and puts back what was
// there before.
class ScreenScale {
 public:
  explicit ScreenScale(DWORD dpi) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD value = 0, size = sizeof value, type = 0;
    if (RegQueryValueExW(key_, kLogPixels, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
        type == REG_DWORD)
      previous_ = value;
    set_ = RegSetValueExW(key_, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
           ERROR_SUCCESS;
  }
  ~ScreenScale() {
    if (!key_) return;
    if (previous_) RegSetValueExW(key_, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*previous_), 4);
    else RegDeleteValueW(key_, kLogPixels);
    RegCloseKey(key_);
  }
  ScreenScale(const ScreenScale&) = delete;
  ScreenScale& operator=(const ScreenScale&) = delete;
  bool Set() const { return set_; }

 private:
  HKEY key_ = nullptr;
  std::optional<DWORD> previous_;
  bool set_ = false;
};

// A rectangle of the program's tab control, read through the program's own memory.
std::optional<RECT> TabItemRect(HWND tabs, int index) {
  DWORD pid = 0;
  GetWindowThreadProcessId(tabs, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return std::nullopt;
  std::optional<RECT> result;
  if (void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE)) {
    DWORD_PTR ok = 0;
    RECT r{};
    if (SendMessageTimeoutW(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                            kSendTimeoutMs, &ok) &&
        ok && ReadProcessMemory(process, remote, &r, sizeof r, nullptr))
      result = r;
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return result;
}

// Whether the window or one of its controls still has a part to paint.
bool PaintsDue(HWND window) {
  RECT due{};
  if (GetUpdateRect(window, &due, FALSE)) return true;
  bool any = false;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM found) {
        RECT r{};
        if (!GetUpdateRect(child, &r, FALSE)) return TRUE;
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&any));
  return any;
}

std::wstring ClassOf(HWND w) {
  wchar_t name[64] = L"";
  GetClassNameW(w, name, 64);
  return name;
}

// A control's rectangle in the window's client coordinates.
RECT ClientRectOf(HWND control, HWND window) {
  RECT r = WindowRect(control);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring PicturesFolder() {
  wchar_t value[MAX_PATH] = L"";
  if (GetEnvironmentVariableW(L"NILO_PICTURES_DIR", value, MAX_PATH) > 0) return std::wstring(value) + L"\\";
  return TestProgramFolder() + L"..\\look-pictures\\";
}

// Measures captions with the window's own fonts at the window's scale.
class CaptionRuler {
 public:
  explicit CaptionRuler(int dpi)
      : dpi_(dpi), dc_(CreateCompatibleDC(nullptr)), normal_(Font(theme::kFontHeight, FW_NORMAL)),
        bold_(Font(theme::kFontHeight, FW_BOLD)), version_(Font(theme::kVersionFontHeight, FW_BOLD)) {}
  ~CaptionRuler() {
    DeleteObject(normal_);
    DeleteObject(bold_);
    DeleteObject(version_);
    DeleteDC(dc_);
  }
  CaptionRuler(const CaptionRuler&) = delete;
  CaptionRuler& operator=(const CaptionRuler&) = delete;

  int Scale(int design) const { return theme::Scaled(design, dpi_); }
  SIZE Extent(const std::wstring& text, FontKind kind) {
    SelectObject(dc_, FontFor(kind));
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
  }
  // The text, broken between words as DrawText breaks it, fits `width` x `height`: no word
  // wider than the width, no line below the height.
  std::string Fits(const std::wstring& text, FontKind kind, int width, int height) {
    SelectObject(dc_, FontFor(kind));
    std::wstringstream words(text);
    for (std::wstring word; words >> word;) {
      SIZE size = Extent(word, kind);
      if (size.cx > width) return "word '" + Narrow(word) + "' is " + std::to_string(size.cx) + " px, room " +
                                  std::to_string(width);
    }
    RECT need{0, 0, width, 0};
    DrawTextW(dc_, text.c_str(), -1, &need, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    if (need.bottom > height)
      return "needs " + std::to_string(need.bottom) + " px of height, room " + std::to_string(height);
    return {};
  }

 private:
  HFONT Font(int design, int weight) const {
    return CreateFontW(Scale(design), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, theme::kFontFace);
  }
  HFONT FontFor(FontKind kind) const {
    return kind == FontKind::Bold ? bold_ : kind == FontKind::Version ? version_ : normal_;
  }

  int dpi_;
  HDC dc_;
  HFONT normal_, bold_, version_;
};

constexpr int kPageControls[kPageCount] = {IDC_OPLOG, IDC_EDIT5, IDC_K_ADI_1, IDC_ZRAPORBTN};

class LookTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(till.Ready()) << Narrow(till.Error()); }
  void TearDown() override {
    std::printf("the pictures of this run are in %s\n", Narrow(PicturesFolder()).c_str());
    std::fflush(stdout);
  }

  // A paired start with the window shown normally, not minimised.
  void StartShown(NiloProcess& nilo) {
    ASSERT_TRUE(till.WriteSimConfig());
    CreateDirectoryW(till.DataFolder().c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(till.DataFolder() + L"\\NiloOKC.ini", "1\r\nNILO0001\r\n0\r\n120\r\n0\r\n\r\n"));
    ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
    ASSERT_TRUE(WaitForFile(till.DataFolder() + L"\\init.done", kStartTimeoutMs)) << "not paired";
    HWND window = nilo.Window();
    // Out of the minimised state the paired start leaves it in.
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsIconic(window) != FALSE; }));
    PostMessageW(window, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsWindowVisible(window) && !IsIconic(window); }));
    SetCursorPos(0, 0);  // no hover anywhere
  }

  static void ExpectScaled(HWND window, int dpi) {
    RECT client{};
    // Restored from the tray a moment ago, the window may not have its size back yet.
    PollUntil(kSendTimeoutMs, [&] {
      client = ClientRect(window);
      return client.right == theme::Scaled(kDesignClientWidth, dpi) &&
             client.bottom == theme::Scaled(kDesignClientHeight, dpi);
    });
    EXPECT_EQ(client.right, theme::Scaled(kDesignClientWidth, dpi)) << "the window is not scaled to " << dpi;
    EXPECT_EQ(client.bottom, theme::Scaled(kDesignClientHeight, dpi)) << "the window is not scaled to " << dpi;
  }

  // Every page, pictured and checked, with the program started at this screen scale.
  void CheckPages(int dpi) {
    ScreenScale scale(static_cast<DWORD>(dpi));
    ASSERT_TRUE(scale.Set()) << "LogPixels not set";
    NiloProcess nilo(till);
    ASSERT_NO_FATAL_FAILURE(StartShown(nilo));
    ExpectScaled(nilo.Window(), dpi);
    for (int page = 0; page < kPageCount; ++page)
      ASSERT_NO_FATAL_FAILURE(CheckPage(nilo, page, dpi, std::to_wstring(dpi) + L"dpi"));
  }

  // `beforePicture` sets up a state to be pictured once the page shows.
  void CheckPage(const NiloProcess& nilo, int page, int dpi, const std::wstring& label,
                 const std::function<void()>& beforePicture = {}) {
    SCOPED_TRACE("page " + std::to_string(page) + " at " + std::to_string(dpi) + " DPI");
    HWND window = nilo.Window();
    HWND tabs = GetDlgItem(window, IDC_PAGECONTROL1);
    std::optional<RECT> tab = TabItemRect(tabs, page);
    ASSERT_TRUE(tab.has_value());
    const LPARAM centre = MAKELPARAM((tab->left + tab->right) / 2, (tab->top + tab->bottom) / 2);
    PostMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(tabs, WM_LBUTTONUP, 0, centre);
    HWND shown = GetDlgItem(window, kPageControls[page]);
    ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsWindowVisible(shown) != FALSE; }));
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    if (beforePicture) beforePicture();

    const RECT outer = WindowRect(window), client = ClientRect(window);
    // The paint has settled once no part of the window waits to be painted and two pictures
    // taken one after the other are the same (a loaded machine may not be done yet). The
    // program paints in its own order: a paint forced from here could come between a control
    // and the page under it.
    Picture picture, previous;
    const bool settled = PollUntil(kSendTimeoutMs, [&] {
      previous = std::move(picture);
      picture = CaptureScreen(outer);
      return !PaintsDue(window) && !picture.rgb.empty() && picture.width == previous.width &&
             picture.rgb == previous.rgb;
    });
    ASSERT_FALSE(picture.rgb.empty()) << "no picture";
    EXPECT_TRUE(settled) << "the window kept changing";
    const std::wstring folder = PicturesFolder();
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"page" + std::to_wstring(page) + L"-" + label + L".png";
    EXPECT_TRUE(SavePng(picture, path)) << Narrow(path);
    std::printf("picture: %s\n", Narrow(path).c_str());
    std::fflush(stdout);

    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const POINT offset{origin.x - outer.left, origin.y - outer.top};
    CheckDark(picture, client, offset);
    CheckControls(window, picture, offset, dpi, page);
    lastPicture_ = picture;
    lastOffset_ = offset;
  }

  // The colour of the last picture at a point of the window's client area.
  COLORREF ColorAt(POINT client) const { return lastPicture_.At(client.x + lastOffset_.x, client.y + lastOffset_.y); }

  // Most of the client area is dark.
  static void CheckDark(const Picture& picture, RECT client, POINT offset) {
    std::vector<double> luminance;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) luminance.push_back(Luminance(picture.At(x + offset.x, y + offset.y)));
    ASSERT_FALSE(luminance.empty());
    double sum = 0;
    for (double l : luminance) sum += l;
    std::sort(luminance.begin(), luminance.end());
    const double mean = sum / luminance.size(), median = luminance[luminance.size() / 2];
    const double lightShare =
        static_cast<double>(luminance.end() - std::lower_bound(luminance.begin(), luminance.end(), 0.4)) /
        luminance.size();
    std::printf("client luminance: mean %.3f, median %.3f, light pixels %.1f%%\n", mean, median, lightShare * 100);
    EXPECT_LT(median, 0.05) << "the client area is not dark";
    EXPECT_LT(mean, 0.12) << "the client area is not dark";
    EXPECT_LT(lightShare, 0.10) << "too much of the client area is light";
  }

  void CheckText(const Picture& picture, RECT region, POINT offset, const std::string& name) {
    OffsetRect(&region, offset.x, offset.y);
    const TextSample text = MeasureText(picture, region);
    EXPECT_GE(text.inkPixels, 8u) << name << ": no text seen";
    EXPECT_GE(text.inkContrast, 4.5) << name << ": text contrast " << text.inkContrast;
    EXPECT_TRUE(text.inkLighter) << name << ": text darker than its background";
    EXPECT_LT(Luminance(text.background), 0.2) << name << ": light background";  // the accent is 0.13
  }

  static void CheckSidesClear(const Picture& picture, RECT region, POINT offset, const std::string& name) {
    OffsetRect(&region, offset.x, offset.y);
    EXPECT_EQ(InkAtSides(picture, region), 0u) << name << ": the caption reaches the edge of its control";
  }

  // Every visible caption: its text readable in the picture and its width within its control.
  void CheckControls(HWND window, const Picture& picture, POINT offset, int dpi, int page) {
    CaptionRuler ruler(dpi);
    auto s = [&](int design) { return ruler.Scale(design); };
    HWND tabs = GetDlgItem(window, IDC_PAGECONTROL1);
    RECT tabsRect = ClientRectOf(tabs, window);
    for (int i = 0; i < kPageCount; ++i) {
      const std::string name = "tab '" + Narrow(window_text::kPages[i]) + "'";
      std::optional<RECT> item = TabItemRect(tabs, i);
      ASSERT_TRUE(item.has_value());
      RECT r = *item;
      OffsetRect(&r, tabsRect.left, tabsRect.top);
      InflateRect(&r, -s(theme::kTabPadding), -s(theme::kTabPadding));
      if (i == page) r.top += s(theme::kTabBarHeight);
      EXPECT_EQ(ruler.Fits(window_text::kPages[i], FontKind::Normal, r.right - r.left, r.bottom - r.top), "") << name;
      CheckText(picture, r, offset, name);
      CheckSidesClear(picture, r, offset, name);
    }

    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    // Captions the page has: every button and text label, and every frame the system holds a
    // caption for (read without a message to the program). Each must be read and checked.
    std::size_t expected = 0, checked = 0;
    for (HWND child : children) {
      if (!IsWindowVisible(child)) continue;
      const std::wstring cls = ClassOf(child);
      const LONG style = GetWindowLongW(child, GWL_STYLE);
      wchar_t held[8] = L"";
      if (GetDlgCtrlID(child) == IDC_FRAME) expected += GetWindowTextW(child, held, 8) > 0;
      else if (cls == L"Button") ++expected;
      else if (cls == L"Static" && !(style & SS_TYPEMASK & ~(SS_CENTER | SS_RIGHT))) ++expected;
    }
    for (HWND child : children) {
      if (!IsWindowVisible(child)) continue;
      const std::wstring text = WindowText(child), cls = ClassOf(child);
      if (text.empty()) continue;
      const int id = GetDlgCtrlID(child);
      const LONG style = GetWindowLongW(child, GWL_STYLE);
      const RECT r = ClientRectOf(child, window);
      const int width = r.right - r.left, height = r.bottom - r.top;
      const std::string name = Narrow(cls) + " '" + Narrow(text) + "'";
      FontKind font = FontKind::Normal;
      if (id == IDC_VERLBL) font = FontKind::Version;
      if (text == window_text::kWarningTitle || text == window_text::kPasswordTitle) font = FontKind::Bold;

      if (id == IDC_LABELRPR) {
        // Two lines apart by a line break, each whole on its own line: no word wraps to a third.
        const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), L'\n')) + 1;
        RECT shown = r;
        OffsetRect(&shown, offset.x, offset.y);
        EXPECT_EQ(TextLines(picture, shown), lines) << name << ": its lines do not each fit whole";
        CheckText(picture, r, offset, name);
        // Left aligned, so ink starts at its left edge; none may reach the right one.
        CheckSidesClear(picture, {r.right - 2, r.top, r.right, r.bottom}, offset, name);
        ++checked;
      } else if (id == IDC_FRAME) {
        const SIZE size = ruler.Extent(text, font);
        EXPECT_LE(s(theme::kFrameCaptionIndent) + size.cx + s(theme::kFrameCaptionPadding), width)
            << name << ": caption cut";
        const int left = r.left + s(theme::kFrameCaptionIndent);
        CheckText(picture, {left, r.top, left + size.cx, r.top + size.cy}, offset, name);
        ++checked;
      } else if (id == IDC_SHOWPROCCMSG) {
        const int box = s(theme::kCheckBoxSize) + s(theme::kCheckBoxGap);
        const SIZE size = ruler.Extent(text, font);
        EXPECT_LE(box + size.cx, width) << name << ": caption cut";
        EXPECT_LE(size.cy, height) << name << ": caption cut";
        CheckText(picture, {r.left + box, r.top, r.right, r.bottom}, offset, name);
        ++checked;
      } else if (cls == L"Button") {
        const int pad = s(theme::kButtonPadding);
        EXPECT_EQ(ruler.Fits(text, font, width - 2 * pad, height - pad), "") << name;
        RECT inner = r;
        InflateRect(&inner, -s(4), -s(4));
        CheckText(picture, inner, offset, name);
        CheckSidesClear(picture, inner, offset, name);
        ++checked;
      } else if (cls == L"Static") {
        if (style & SS_TYPEMASK & ~(SS_CENTER | SS_RIGHT)) continue;  // pictures
        EXPECT_EQ(ruler.Fits(text, font, width, height), "") << name;
        CheckText(picture, r, offset, name);
        ++checked;
      } else if (cls == L"Edit" || cls == L"ComboBox") {
        if (id == IDC_OPLOG) continue;  // lines as long as they come; it scrolls
        RECT inner = r;
        InflateRect(&inner, -s(3), -s(3));
        if (cls == L"ComboBox") inner.right = r.right - s(theme::kComboArrowWidth);
        const SIZE size = ruler.Extent(text, font);
        EXPECT_LE(size.cx, inner.right - inner.left) << name << ": text cut";
        CheckText(picture, inner, offset, name);
      }
    }
    std::printf("page %d: %zu captions checked of %zu\n", page, checked, expected);
    EXPECT_GT(expected, 0u);
    EXPECT_GE(checked, expected) << "captions on page " << page << " that could not be read were not checked";
  }

  Till till;
  Picture lastPicture_;
  POINT lastOffset_{};
};

// States the pictures do not show (hover, pressed, disabled buttons): every text colour against
// every surface it is drawn on keeps 4.5:1, and the focus ring 3:1 against what it rings.
TEST(ThemeColors, EveryStateKeepsItsContrast) {
  const theme::Palette& c = theme::kCarbon;
  struct Pair {
    const char* name;
    COLORREF ink, surface;
    double least;
  } pairs[] = {
      {"text on window", c.text, c.window, 4.5},
      {"text on page", c.text, c.page, 4.5},
      {"text on field", c.text, c.input, 4.5},
      {"text on button", c.text, c.button, 4.5},
      {"text on hot button", c.text, c.buttonHot, 4.5},
      {"text on pressed button", c.text, c.buttonPressed, 4.5},
      {"frame caption on window", c.textMuted, c.window, 4.5},
      {"frame caption on page", c.textMuted, c.page, 4.5},
      {"tab caption", c.textMuted, c.tab, 4.5},
      {"hot tab caption", c.textMuted, c.tabHot, 4.5},
      {"disabled field", c.textDisabled, c.inputDisabled, 4.5},
      {"disabled button", c.textDisabled, c.buttonDisabled, 4.5},
      {"disabled check box", c.textDisabled, c.window, 4.5},
      {"SYNC", c.accentText, c.accent, 4.5},
      {"hot SYNC", c.accentText, c.accentHot, 4.5},
      {"pressed SYNC", c.accentText, c.accentPressed, 4.5},
      {"tick", c.check, c.focus, 4.5},
      {"focus ring on window", c.focus, c.window, 3.0},
      {"focus ring on page", c.focus, c.page, 3.0},
      {"focus ring on button", c.focus, c.buttonHot, 3.0},
      {"focus ring on field", c.focus, c.input, 3.0},
  };
  for (const Pair& p : pairs) EXPECT_GE(Contrast(p.ink, p.surface), p.least) << p.name;
  for (COLORREF surface : {c.window, c.page, c.tab, c.input, c.button, c.inputDisabled})
    EXPECT_LT(Luminance(surface), 0.05) << "a surface is not dark";
}

TEST_F(LookTest, PagesAreDarkReadableAndUncutAt96Dpi) { CheckPages(96); }

TEST_F(LookTest, PagesAreDarkReadableAndUncutAt144Dpi) { CheckPages(144); }

// The states a person meets after a failed pairing: SYNC enabled in the accent colour, the
// header fields enabled, one of them focused, a button under the mouse.
TEST_F(LookTest, StatesAfterAFailedPairingStayReadable) {
  ScreenScale scale(96);
  ASSERT_TRUE(scale.Set());
  ASSERT_TRUE(till.WriteSimConfig("result AR_config_add_serial_interface = -5\r\n"));
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartAndWait(nilo));
  ASSERT_TRUE(WaitForFile(till.DataFolder() + L"\\init.fail", kStartTimeoutMs)) << "no pairing result";
  HWND window = nilo.Window();
  HWND sync = GetDlgItem(window, IDC_BAGLANBTN), field = GetDlgItem(window, IDC_DEVICEIDEDIT);
  HWND button = GetDlgItem(window, IDC_LOGKAYDETBTN);
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] { return IsWindowEnabled(sync) && IsWindowEnabled(field); }));
  RECT hovered{};
  ASSERT_NO_FATAL_FAILURE(CheckPage(nilo, 0, 96, L"states-96dpi", [&] {
    PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    hovered = WindowRect(button);
    SetCursorPos((hovered.left + hovered.right) / 2, hovered.bottom - 3);
  }));

  // The states were reached: the field has the focus, the button under the mouse is hot, and
  // SYNC stands in the accent colour, not the plain button colour.
  const theme::Palette& c = theme::kCarbon;
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui));
  EXPECT_EQ(gui.hwndFocus, field) << "the field does not have the focus";
  const RECT fieldRect = ClientRectOf(field, window), syncRect = ClientRectOf(sync, window);
  const RECT buttonRect = ClientRectOf(button, window);
  const int middle = (fieldRect.top + fieldRect.bottom) / 2;
  EXPECT_EQ(ColorAt({fieldRect.left, middle}), c.focus) << "the focused field has no focus edge";
  // Faces sampled inside the edge and the focus ring, left of any caption.
  auto face = [&](const RECT& r) { return ColorAt({r.left + 4, (r.top + r.bottom) / 2}); };
  EXPECT_EQ(face(buttonRect), c.buttonHot) << "the button under the mouse is not drawn hot";
  EXPECT_EQ(face(syncRect), c.accent) << "SYNC is not in the accent colour";
  EXPECT_NE(face(syncRect), c.button);
}

// The opened list of a drop-down list is dark with light items too.
TEST_F(LookTest, AnOpenedListIsDarkAndReadable) {
  ScreenScale scale(96);
  ASSERT_TRUE(scale.Set());
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartShown(nilo));
  ASSERT_NO_FATAL_FAILURE(CheckPage(nilo, 1, 96, L"before-list-96dpi"));
  HWND window = nilo.Window(), combo = GetDlgItem(window, IDC_COMBOBOX1);
  PostMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = nullptr;
  ASSERT_TRUE(PollUntil(kSendTimeoutMs, [&] {
    for (HWND w : TopLevelWindows(nilo.ProcessId(), L"ComboLBox"))
      if (IsWindowVisible(w)) list = w;
    return list != nullptr;
  })) << "the list did not open";
  nilo.Send(WM_NULL, 0, 0);
  // The first item is selected (the system's highlight); the second stands on the list's surface.
  const LRESULT height = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
  ASSERT_GT(height, 0);
  RECT r = WindowRect(list);
  InflateRect(&r, -2, -2);
  const RECT second{0, static_cast<LONG>(height), r.right - r.left, static_cast<LONG>(2 * height)};
  // A loaded machine may paint the list late: looked at until its text shows, within a limit.
  Picture picture;
  PollUntil(kSendTimeoutMs, [&] {
    picture = CaptureScreen(r);
    return !picture.rgb.empty() && MeasureText(picture, second).inkPixels >= 8;
  });

  const RECT outer = WindowRect(window);
  const std::wstring path = PicturesFolder() + L"list-96dpi.png";
  EXPECT_TRUE(SavePng(CaptureScreen(outer), path));
  std::printf("picture: %s\n", Narrow(path).c_str());
  ASSERT_FALSE(picture.rgb.empty());
  CheckText(picture, second, {0, 0}, "the list's second item");
  PostMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

// What Windows sends when its colours or settings change (high contrast switched among them):
// the look is chosen again. Wine cannot switch high contrast on, so with it off the window must
// keep its own look through the messages; the switch itself is ThemeTest's.
TEST_F(LookTest, KeepsItsLookThroughSystemColourAndSettingChanges) {
  ScreenScale scale(96);
  ASSERT_TRUE(scale.Set());
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartShown(nilo));
  ASSERT_TRUE(nilo.Send(WM_SYSCOLORCHANGE, 0, 0).has_value());
  ASSERT_TRUE(nilo.Send(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0).has_value());
  ASSERT_TRUE(nilo.Send(WM_THEMECHANGED, 0, 0).has_value());
  ASSERT_NO_FATAL_FAILURE(CheckPage(nilo, 1, 96, L"after-colour-change-96dpi"));
}

// What Windows sends when the window moves to a monitor of another scale (Wine never does):
// the window takes the new scale at once, and back.
TEST_F(LookTest, FollowsAScaleChangeWithoutARestart) {
  ScreenScale scale(96);
  ASSERT_TRUE(scale.Set());
  NiloProcess nilo(till);
  ASSERT_NO_FATAL_FAILURE(StartShown(nilo));
  HWND window = nilo.Window();
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  ASSERT_TRUE(process);
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  ASSERT_TRUE(remote);
  for (int dpi : {144, 120, 96}) {
    SCOPED_TRACE(dpi);
    // At the screen's corner, so the larger window stays on the screen for its picture.
    const RECT suggested{0, 0, 100, 100};
    ASSERT_TRUE(WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr));
    ASSERT_TRUE(nilo.Send(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote)).has_value());
    ExpectScaled(window, dpi);
    ASSERT_NO_FATAL_FAILURE(CheckPage(nilo, 2, dpi, L"moved-" + std::to_wstring(dpi) + L"dpi"));
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
}

}  // namespace
