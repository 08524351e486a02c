#pragma once
// The user's regional number format.
class Regional {
 public:
  virtual ~Regional() = default;
  virtual char16_t DecimalSeparator() const = 0;
  virtual char16_t ThousandsSeparator() const = 0;
};
