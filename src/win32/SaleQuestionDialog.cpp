#include "win32/SaleQuestionDialog.h"

#include <vector>

#include "port/View.h"

#include "win32/Win32Error.h"
#include "win32/WinText.h"

namespace {

// Texts of the dialog's own controls; the question itself comes from the application.
namespace question_text {
inline constexpr wchar_t kPrinted[] = L"Fiş Çıktı";
inline constexpr wchar_t kNotPrinted[] = L"Fiş Çıkmadı";
inline constexpr wchar_t kZNo[] = L"Z no:";
inline constexpr wchar_t kReceiptNo[] = L"Fiş no:";
inline constexpr wchar_t kFont[] = L"MS Shell Dlg";
}  // namespace question_text

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// An in-memory dialog template (DLGTEMPLATE with DS_SETFONT, then DLGITEMTEMPLATEs), built
// word by word with the alignment the format asks for.
class Template {
 public:
  Template(const wchar_t* font, WORD points, short cx, short cy, WORD items) {
    const DWORD style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    Dword(style);
    Dword(0);
    Word(items);
    Word(0), Word(0), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(0);  // no menu
    Word(0);  // the standard dialog class
    Word(0);  // no title yet
    Word(points);
    Text(font);
  }

  void Item(WORD windowClass, const wchar_t* text, int id, DWORD style, short x, short y, short cx, short cy) {
    while (words_.size() % 2) words_.push_back(0);  // DWORD alignment
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(static_cast<WORD>(id));
    Word(0xFFFF);
    Word(windowClass);
    Text(text);
    Word(0);  // no creation data
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  void Text(const wchar_t* text) {
    for (; *text; ++text) Word(static_cast<WORD>(*text));
    Word(0);
  }
  std::vector<WORD> words_;
};

std::u16string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

std::wstring WithCrLf(const std::u16string& text) {
  std::wstring shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) shown += L'\r';
    shown += static_cast<wchar_t>(text[i]);
  }
  return shown;
}

}  // namespace

SaleQuestionDialog::~SaleQuestionDialog() { Close(); }

bool SaleQuestionDialog::Show(HWND owner, const SaleQuestion& question) {
  if (!hwnd_) {
    Template t(question_text::kFont, 9, 280, 196, 8);
    t.Item(kStaticClass, L"", IDC_SQ_TEXT, SS_LEFT | SS_NOPREFIX, 7, 7, 266, 100);
    t.Item(kStaticClass, question_text::kZNo, -1, SS_LEFT, 7, 116, 50, 10);
    t.Item(kEditClass, L"", IDC_SQ_ZNO, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 114, 70, 13);
    t.Item(kStaticClass, question_text::kReceiptNo, -1, SS_LEFT, 7, 134, 50, 10);
    t.Item(kEditClass, L"", IDC_SQ_RECEIPTNO, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 132, 70, 13);
    t.Item(kStaticClass, L"", IDC_SQ_REFUSAL, SS_LEFT | SS_NOPREFIX, 7, 150, 266, 20);
    t.Item(kButtonClass, question_text::kPrinted, IDC_SQ_PRINTED, BS_PUSHBUTTON | WS_TABSTOP, 7, 174, 90, 15);
    t.Item(kButtonClass, question_text::kNotPrinted, IDC_SQ_NOT_PRINTED, BS_PUSHBUTTON | WS_TABSTOP, 105, 174, 90,
           15);
    hwnd_ = CreateDialogIndirectParamW(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE)),
                                       t.Get(), owner, DialogProc, reinterpret_cast<LPARAM>(this));
    if (!hwnd_) return false;
  }
  Win32Check(SetWindowTextW(hwnd_, ToWide(question.title).c_str()), L"SetWindowTextW");
  Win32Check(SetDlgItemTextW(hwnd_, IDC_SQ_TEXT, WithCrLf(question.text).c_str()), L"SetDlgItemTextW");
  Win32Check(SetDlgItemTextW(hwnd_, IDC_SQ_ZNO, ToWide(question.zno).c_str()), L"SetDlgItemTextW");
  Win32Check(SetDlgItemTextW(hwnd_, IDC_SQ_RECEIPTNO, ToWide(question.receiptno).c_str()), L"SetDlgItemTextW");
  Win32Check(SetDlgItemTextW(hwnd_, IDC_SQ_REFUSAL, L""), L"SetDlgItemTextW");
  BringToFront();
  return true;
}

void SaleQuestionDialog::BringToFront() {
  if (!hwnd_) return;
  ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
  Win32Check(SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW), L"SetWindowPos");
  SetForegroundWindow(hwnd_);
}

void SaleQuestionDialog::ShowRefusal(const std::u16string& why) {
  if (!hwnd_) return;
  Win32Check(SetDlgItemTextW(hwnd_, IDC_SQ_REFUSAL, ToWide(why).c_str()), L"SetDlgItemTextW");
  MessageBeep(MB_ICONWARNING);
}

void SaleQuestionDialog::Close() {
  if (hwnd_) DestroyWindow(hwnd_);  // WM_DESTROY forgets the handle
}

INT_PTR CALLBACK SaleQuestionDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    return TRUE;
  }
  auto* self = reinterpret_cast<SaleQuestionDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (!self) return FALSE;
  switch (message) {
    case WM_COMMAND:
      self->OnCommand(LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      if (self->hwnd_ == hwnd) self->hwnd_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

// The handlers may close the dialog (the application decided); nothing here touches it after.
void SaleQuestionDialog::OnCommand(int id) {
  switch (id) {
    case IDC_SQ_PRINTED:
      if (handlers_.printed) handlers_.printed(ItemText(hwnd_, IDC_SQ_ZNO), ItemText(hwnd_, IDC_SQ_RECEIPTNO));
      break;
    case IDC_SQ_NOT_PRINTED:
      if (handlers_.notPrinted) handlers_.notPrinted();
      break;
    case IDCANCEL:
      Close();
      if (handlers_.closed) handlers_.closed();
      break;
    default:
      break;
  }
}
