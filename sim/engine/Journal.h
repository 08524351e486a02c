#pragma once
// The journal of the stand-in register: one line per library call, in call order, each
// written and flushed as the call returns so a test can read it while the program runs.
// The file is opened for appending (a restarted program adds to it); lines end in LF.
//
// Line format (tests match these lines exactly, so it stays stable):
//
//   NAME(ARG, ARG, ...) -> RESULT
//   NAME(ARG, ARG, ...) -> RESULT out=VALUE
//
// - NAME is the exported name (AR_...). Arguments follow the C signature, in order,
//   separated by ", "; a function without arguments is written NAME().
// - Integers: decimal. Doubles: printf "%.15g" in the C locale (18, 0.5, 27.35, 1e+20).
// - Texts: in double quotes, the bytes as the caller passed them (the ANSI code page, no
//   conversion); a backslash is written \\, a double quote \", and every byte outside
//   0x20..0x7E as \xHH with two upper-case hex digits (Windows-1254 "Ş" is \xDE).
//   A NULL text is written NULL, without quotes.
// - Out-pointers are written `out` in the argument list (NULL when null). What was written
//   through them follows the result as " out=VALUE", only when something was written:
//   a double or an int as above, a section as {name="...", vat_index=N} (name up to its
//   first NUL or all 32 bytes).
// - A TReceiptItem pointer is written
//   {description="...", qty=Q, price=P, section=S, plu=N, barcode="...", sale_unit=U, vat_rate=V}
//   (description up to its first NUL, at most 24 bytes; barcode up to its first NUL, at most
//   16 bytes), or NULL.
// - The admin password is never written: AR_login_admin("ID", ***) -> RESULT; the result
//   tells whether the login was accepted (0) or refused (negative).
// - AR_strerror's result is its text, quoted as above (so its UTF-8 bytes appear as \xHH).
// - A line starting with "# " is a note, not a call: what the configuration parser skipped
//   ("# config line 4: unknown key \"foo\""). Notes never repeat a value from the file.
//
// Examples:
//   AR_config_add_serial_interface("COM3") -> 0
//   AR_start_service() -> 0
//   AR_get_vat_rate("KR5807491359", 7, out) -> 0 out=0.5
//   AR_get_section_entry("KR5807491359", 3, out) -> 0 out={name="TEM\xDDZL\xDDK", vat_index=6}
//   AR_add_item_to_basket("KR5807491359", 1, {description="Ekmek", qty=2, price=2.5, section=1, plu=1, barcode="", sale_unit=0, vat_rate=0}) -> 0
//   AR_receipt_subtotal("KR5807491359", 1, out) -> 0 out=30.5
//   AR_login_admin("KR5807491359", ***) -> -30
//   AR_print_daily_Zreport("KR5807491359") -> -81
// (a journal line is never broken; the item example above is one line)
#include <string>
#include <string_view>

#include "SimFiles.h"

namespace sim {

class Journal {
 public:
  Journal() = default;  // writes nothing
  explicit Journal(const std::string& utf8Path) : file_(utf8Path) {}

  void Call(std::string_view line) { file_.WriteLine(line); }
  void Note(std::string_view note) { file_.WriteLine("# " + std::string(note)); }

 private:
  LineFile file_;
};

}  // namespace sim
