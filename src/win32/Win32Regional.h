#pragma once
// Number separators of the user's default locale, read once.
#include "port/Regional.h"

class Win32Regional : public Regional {
 public:
  Win32Regional();
  char16_t DecimalSeparator() const override { return decimal_; }
  char16_t ThousandsSeparator() const override { return thousands_; }

 private:
  char16_t decimal_ = u'.';
  char16_t thousands_ = u',';
};
