#include "check/CheckOptions.h"

#include "check/CheckTexts.h"

bool WantsJson(const std::vector<std::u16string>& args) {
  for (const auto& arg : args) {
    if (arg == u"--") return false;
    if (arg == u"--json") return true;
  }
  return false;
}

std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::u16string>& args, std::u16string& error,
                                              bool decimalChoosable) {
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
    } else if (arg == u"--strict") {
      options.strict = true;
    } else if (arg == u"--help" || arg == u"-h") {
      options.help = true;
    } else if (arg == u"--version") {
      options.version = true;
    } else if (arg == u"--destek" || arg == u"--output") {
      if (i + 1 >= args.size()) {
        error = arg + check_text::kMissingValue;
        return std::nullopt;
      }
      if (arg == u"--destek") {
        options.supportFolder = args[++i];
      } else {
        options.output = args[++i];
      }
    } else if (arg == u"--decimal") {
      if (!decimalChoosable) {
        error = check_text::kDecimalNotHere;
        return std::nullopt;
      }
      if (i + 1 >= args.size()) {
        error = arg + check_text::kMissingValue;
        return std::nullopt;
      }
      const std::u16string& value = args[++i];
      if (value != u"," && value != u".") {
        error = check_text::kBadDecimal + value + u"\"";
        return std::nullopt;
      }
      options.decimal = value[0];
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
  if (options.supportFolder && !options.paths.empty()) {
    error = check_text::kBundleWithPaths;
    return std::nullopt;
  }
  if (!options.output.empty() && !options.supportFolder) {
    error = check_text::kOutputWithoutBundle;
    return std::nullopt;
  }
  if (options.paths.empty() && !options.help && !options.version && !options.supportFolder) {
    error = check_text::kNoPaths;
    return std::nullopt;
  }
  return options;
}
