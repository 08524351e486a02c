#pragma once
// The checker's command line:
//   nilo-check [--layout basic|detailed] [--footer TEXT] [--decimal , | .] [--strict] [--json] FILE|FOLDER...
//   nilo-check --destek DATAFOLDER [--output ZIPFILE]
//   nilo-check --version
//   nilo-check --help
#include <optional>
#include <string>
#include <vector>

struct CheckOptions {
  bool detailed = false;  // the program's default layout is the basic receipt
  std::u16string footer;
  bool json = false;
  bool strict = false;  // warnings count as refusals in the exit status
  bool help = false;
  bool version = false;
  std::optional<std::u16string> supportFolder;  // --destek: the data folder to bundle
  std::u16string output;                        // --output: where the bundle goes
  std::optional<char16_t> decimal;  // the regional decimal separator to read with, when chosen
  std::vector<std::u16string> paths;
};

// nullopt with a Turkish reason in `error` for a command line the checker cannot follow.
// `decimalChoosable`: whether this build lets the user choose the separator (Windows reads the
// user's own regional settings, as the program does).
std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::u16string>& args, std::u16string& error,
                                              bool decimalChoosable = true);

// Whether the command line asks for JSON, so that even an error in it is answered in JSON.
bool WantsJson(const std::vector<std::u16string>& args);
