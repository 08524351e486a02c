#pragma once
// The question about a sale the register's numbers cannot decide: a modeless dialog (class
// #32770) owned by the main window, so the program keeps asking the register while it is open
// and can close it when the register's answer comes. Exactly two buttons, "Fiş Çıktı" and
// "Fiş Çıkmadı", and two number fields, the Z number first, then the receipt number. It stays
// above other programs' windows (a point-of-sale application often runs full screen).
#include <windows.h>

#include <functional>
#include <string>


struct SaleQuestion;

// Control ids inside the dialog.
inline constexpr int IDC_SQ_TEXT = 3001;
inline constexpr int IDC_SQ_ZNO = 3002;
inline constexpr int IDC_SQ_RECEIPTNO = 3003;
inline constexpr int IDC_SQ_PRINTED = 3004;
inline constexpr int IDC_SQ_NOT_PRINTED = 3005;
inline constexpr int IDC_SQ_REFUSAL = 3006;  // why typed numbers were not taken

class SaleQuestionDialog {
 public:
  struct Handlers {
    std::function<void(const std::u16string& zno, const std::u16string& receiptno)> printed;
    std::function<void()> notPrinted;
    std::function<void()> closed;  // without an answer
  };

  SaleQuestionDialog() = default;
  ~SaleQuestionDialog();
  SaleQuestionDialog(const SaleQuestionDialog&) = delete;
  SaleQuestionDialog& operator=(const SaleQuestionDialog&) = delete;

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  // Opens the dialog over owner, or puts the new texts into the one open; false when it could
  // not be made.
  bool Show(HWND owner, const SaleQuestion& question);
  // Shown, above other windows and in front; the fields keep what was typed.
  void BringToFront();
  void ShowRefusal(const std::u16string& why);
  void Close();
  HWND Handle() const { return hwnd_; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id);

  HWND hwnd_ = nullptr;
  Handlers handlers_;
};
