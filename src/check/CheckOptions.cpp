#include "check/CheckOptions.h"

#include "check/CheckTexts.h"

std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::u16string>& args, std::u16string& error) {
  CheckOptions options;
  bool onlyPaths = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::u16string& arg = args[i];
    if (onlyPaths || arg.empty() || arg[0] != u'-') {
      options.paths.push_back(arg);
    } else if (arg == u"--") {
      onlyPaths = true;
    } else if (arg == u"--json") {
      options.json = true;
    } else if (arg == u"--layout" || arg == u"--footer") {
      if (i + 1 >= args.size()) {
        error = arg + check_text::kMissingValue;
        return std::nullopt;
      }
      const std::u16string& value = args[++i];
      if (arg == u"--footer") {
        options.footer = value;
      } else if (value == u"basic") {
        options.detailed = false;
      } else if (value == u"detailed") {
        options.detailed = true;
      } else {
        error = check_text::kBadLayout + value + u"\"";
        return std::nullopt;
      }
    } else {
      error = check_text::kUnknownOption + arg;
      return std::nullopt;
    }
  }
  if (options.paths.empty()) {
    error = check_text::kNoPaths;
    return std::nullopt;
  }
  return options;
}
