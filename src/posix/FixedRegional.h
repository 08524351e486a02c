#pragma once
// Regional number format fixed at construction: tests and the native build choose the
// separators instead of reading them from a locale.
#include "port/Regional.h"

class FixedRegional : public Regional {
 public:
  FixedRegional(char16_t decimalSeparator, char16_t thousandsSeparator)
      : decimal_(decimalSeparator), thousands_(thousandsSeparator) {}
  char16_t DecimalSeparator() const override { return decimal_; }
  char16_t ThousandsSeparator() const override { return thousands_; }

  static FixedRegional Turkish() { return {u',', u'.'}; }
  static FixedRegional English() { return {u'.', u','}; }

 private:
  char16_t decimal_;
  char16_t thousands_;
};
