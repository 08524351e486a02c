#pragma once
// The checker's command line:
//   nilo-check [--layout basic|detailed] [--footer TEXT] [--json] FILE|FOLDER...
#include <optional>
#include <string>
#include <vector>

struct CheckOptions {
  bool detailed = false;  // the program's default layout is the basic receipt
  std::u16string footer;
  bool json = false;
  std::vector<std::u16string> paths;
};

// nullopt with a Turkish reason in `error` for a command line the checker cannot follow.
std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::u16string>& args, std::u16string& error);
