#pragma once
// What one run of the checker gives back to the platform's entry point.
#include <string>

struct CheckOutput {
  std::string out;  // UTF-8, for standard output
  std::string err;  // UTF-8, for standard error
  int status = 0;
};
