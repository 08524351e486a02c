#pragma once
// What a sale file says that the reader accepts but the writer probably did not mean: a number
// that silently becomes its default, a near-miss element name, a value the register will not
// take, a character the register cannot print, sums that do not agree. The reader's verdict is
// not touched; the checker shows these beside it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Regional;
class XmlDocument;

enum class SaleWarningKind {
  DecimalDefault,       // a decimal or whole-number text that is not a number here: the default is used
  NearMissName,         // an element name that differs from a known one by letter case or i/ı only
  UnknownSaleType,      // fistipi neither "satis" nor "fatura"
  InvoiceKindRange,     // an invoice whose faturatipi is a number outside 0-2
  SectionRange,         // a line's departman outside the register's sections 1-8
  UnprintableCharacter, // a line name with a character the register cannot print
  CardRows,             // kredikarti does not match the bank collections that are sent
  PaymentsTotal,        // the payments sent do not settle toplam as the register expects
  LinesTotal,           // toplam differs from the lines less the discounts of the layout
};

inline constexpr SaleWarningKind kSaleWarnings[] = {
    SaleWarningKind::DecimalDefault, SaleWarningKind::NearMissName,   SaleWarningKind::UnknownSaleType,
    SaleWarningKind::InvoiceKindRange, SaleWarningKind::SectionRange, SaleWarningKind::UnprintableCharacter,
    SaleWarningKind::CardRows,       SaleWarningKind::PaymentsTotal,  SaleWarningKind::LinesTotal};

struct SaleWarning {
  SaleWarningKind kind = SaleWarningKind::DecimalDefault;
  std::u16string element;  // path from the root, as the refusals name it
  int record = 0;          // from 1 for line and collection records; 0 otherwise
  std::optional<std::u16string> text;  // the element's text; for sums, the figures compared
  std::u16string expected;
};

// Stable ASCII name for programs and the format page.
std::string_view SaleWarningId(SaleWarningKind kind);
// What is expected instead, in Turkish.
std::u16string_view SaleWarningExpectation(SaleWarningKind kind);

// The warnings for a loaded sale file under the regional settings, for the basic or detailed
// layout, in file order within each kind.
std::vector<SaleWarning> AnalyseSale(const XmlDocument& document, const Regional& regional, bool detailed);
