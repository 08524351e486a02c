#pragma once
// The checker's findings as Turkish text for a person and as JSON for other programs, both UTF-8.
#include <string>
#include <vector>

#include "check/CheckOptions.h"
#include "check/SaleCheck.h"

// How the run was set up, shown once above the findings.
struct CheckSetup {
  bool detailed = false;
  std::u16string footer;       // as the register gets it
  char16_t decimalSeparator = u',';
  bool strict = false;
};

// Raised when the JSON's fields or their meaning change, so programs can tell.
inline constexpr int kJsonFormatVersion = 2;

std::string TextReport(const CheckSetup& setup, const std::vector<CheckFinding>& findings, int exitStatus);
std::string JsonReport(const CheckSetup& setup, const std::vector<CheckFinding>& findings, int exitStatus);

// A command line the checker cannot follow, as JSON.
std::string JsonError(std::u16string_view error, int exitStatus);

// A JSON string literal of the text, quotes included.
std::string JsonString(std::u16string_view text);
