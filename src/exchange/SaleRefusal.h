#pragma once
// Why the sale file reader refused a sale: the rule, the element it looked at, the element's
// text and what the rule expects. The point-of-sale maker reads this in the operation log and
// in the sale file checker, so every text is Turkish and names the element as written in the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class SaleRule {
  None,               // the sale was accepted
  NotReadable,        // missing, unreadable, not well-formed or declaring a document type
  WrongRoot,          // no root element "satis" (outside any namespace)
  NoSaleLines,        // no satirlar/satir element
  ValueHasMarker,     // a value holds one of the texts the reader joins fields with
  NoSaleType,         // fistipi empty
  InvoiceNoDate,      // fatura without tarih
  InvoiceKind,        // fatura whose faturatipi is not a number
  InvoiceNoNumber,    // fatura without faturano
  InvoiceNoCustomer,  // fatura without tckimlikno and vergino
  CustomerNumberLong, // the customer number sent is longer than the register holds
  NoPayment,          // nakit, kredikarti and acik all 0
  CashAmount,         // a cash collection's Tahsilat_Tutar is not a number
  BankAmount,         // a bank collection's Tahsilat_Tutar is not a number
  BankInstalments,    // a bank collection's Taksit_Sayisi is not a whole number
  LineName,           // a sale line's adi is empty
  LineQuantity,       // a sale line's miktar is not a number
  LineSection,        // a sale line's departman is not a section number
};

struct SaleRefusal {
  SaleRule rule = SaleRule::None;
  // Path of the element from the root, e.g. "satis/satirlar/satir/miktar"; several elements
  // are joined by ", ".
  std::u16string element;
  // Which record of its kind (from 1, in file order) for line and collection rules; 0 otherwise.
  int record = 0;
  // The element's text as read; nullopt when the element is missing. For a file that could not
  // be read: the parser's reason.
  std::optional<std::u16string> text;
  std::u16string expected;
};

// Every rule the reader can report, in the order it checks them.
inline constexpr SaleRule kSaleRules[] = {
    SaleRule::NotReadable,     SaleRule::WrongRoot,       SaleRule::NoSaleLines,
    SaleRule::ValueHasMarker,  SaleRule::NoSaleType,      SaleRule::InvoiceNoDate,
    SaleRule::InvoiceKind,     SaleRule::InvoiceNoNumber, SaleRule::InvoiceNoCustomer,
    SaleRule::CustomerNumberLong, SaleRule::NoPayment,
    SaleRule::CashAmount,      SaleRule::BankAmount,      SaleRule::BankInstalments,
    SaleRule::LineName,        SaleRule::LineQuantity,    SaleRule::LineSection};

// A stable ASCII name of the rule for programs (the checker's JSON) and the format page.
std::string_view SaleRuleId(SaleRule rule);

// What the rule expects, in Turkish.
std::u16string_view SaleRuleExpectation(SaleRule rule);

// An element's text as one short line for a person: control characters become spaces and a
// text longer than 60 characters is cut, ending in "...".
std::u16string ShownText(std::u16string_view text);

// One operation log line: the element, its text and the expectation.
std::u16string RefusalLine(const SaleRefusal& refusal);
