#include "app/sale/InvoiceNumber.h"

#include "common/NumberText.h"

InvoiceNumber SplitInvoiceNumber(const std::u16string& number) {
  size_t start = number.size();
  while (start > 0 && number[start - 1] >= u'0' && number[start - 1] <= u'9') --start;
  InvoiceNumber out;
  out.digits = number.substr(start);
  if (out.digits.empty()) {
    out.series = number;
    return out;
  }
  for (size_t i = 0; i < number.size();) {
    if (number.compare(i, out.digits.size(), out.digits) == 0) {
      i += out.digits.size();
    } else {
      out.series.push_back(number[i++]);
    }
  }
  return out;
}

std::optional<std::int32_t> SequenceNumber(const InvoiceNumber& number) {
  if (number.digits.empty()) return std::nullopt;
  return ParseInt32(number.digits);
}
