#include "check/NiloCheck.h"

#include <algorithm>

#include "app/settings/Settings.h"
#include "check/CheckReport.h"
#include "check/CheckTexts.h"
#include "check/StatusCheck.h"
#include "common/Utf.h"
#include "port/FileSystem.h"
#include "port/Regional.h"

namespace {

// A folder stands for the sale files in it, in name order; a folder without any is a finding
// of its own, so that a wrong folder never passes as "all accepted".
std::vector<std::u16string> Expand(const FileSystem& files, const std::u16string& path,
                                   std::vector<CheckFinding>& empties) {
  if (!files.FolderExists(path)) return {path};
  const bool slashes = path.find(u'/') != std::u16string::npos && path.find(u'\\') == std::u16string::npos;
  std::u16string folder = path;
  if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder += slashes ? u'/' : u'\\';
  std::vector<std::u16string> names;
  for (const auto& name : files.ListFiles(path, u"*")) {
    if (HasSaleFileName(name) && !files.FolderExists(folder + name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::u16string> paths;
  for (const auto& name : names) paths.push_back(folder + name);
  if (paths.empty()) {
    CheckFinding empty;
    empty.path = path;
    empty.rule = check_text::kCannotOpenRule;
    empty.refusal.expected = check_text::kEmptyFolder;
    empties.push_back(std::move(empty));
  }
  return paths;
}

// The separator the user chose; the thousands separator is the other one of the two.
class ChosenRegional final : public Regional {
 public:
  explicit ChosenRegional(char16_t decimal) : decimal_(decimal) {}
  char16_t DecimalSeparator() const override { return decimal_; }
  char16_t ThousandsSeparator() const override { return decimal_ == u',' ? u'.' : u','; }

 private:
  char16_t decimal_;
};

}  // namespace

CheckOutput RunNiloCheck(const std::vector<std::u16string>& args, const CheckPorts& ports, CheckRegister& reg,
                         const std::u16string& workFolder, bool decimalChoosable, const CheckProgram& program) {
  if (WantsStatusCheck(args)) return RunStatusCheck(args, ports.files, ports.codePage, ports.clock);
  CheckOutput result;
  std::u16string error;
  const std::optional<CheckOptions> options = ParseCheckOptions(args, error, decimalChoosable);
  if (!options) {
    result.err = Utf16ToUtf8(error) + "\n" + Utf16ToUtf8(check_text::kUsage) + "\n";
    result.status = static_cast<int>(Verdict::Unreadable);
    if (WantsJson(args)) result.out = JsonError(error, result.status);
    return result;
  }
  if (options->help) {
    result.out = Utf16ToUtf8(check_text::kUsage) + "\n";
    return result;
  }
  if (options->version) {
    result.out = Utf16ToUtf8(check_text::kVersionLine + program.version + u" " + program.architecture) + "\n";
    return result;
  }
  if (options->supportFolder) {
    const BundleResult bundle = WriteSupportBundle(ports.files, ports.clock, ports.codePage, ports.regional, program,
                                                   *options->supportFolder, options->output);
    if (!bundle.written) {
      result.err = Utf16ToUtf8(bundle.error) + "\n";
      result.status = static_cast<int>(Verdict::Unreadable);
      return result;
    }
    result.out = bundle.summary + Utf16ToUtf8(check_text::kBundleWritten + bundle.zipPath) + "\n";
    return result;
  }

  const ChosenRegional chosen(options->decimal.value_or(u','));
  const CheckPorts withChosen{ports.files, ports.codePage, chosen, ports.clock, ports.device, ports.xml, ports.sha256};
  const CheckPorts& run = options->decimal ? withChosen : ports;
  SaleChecker checker(run, reg, workFolder, *options);
  std::vector<CheckFinding> findings;
  for (const auto& path : options->paths) {
    std::vector<CheckFinding> empties;
    for (const auto& file : Expand(run.files, path, empties)) findings.push_back(checker.Check(file));
    for (auto& empty : empties) findings.push_back(std::move(empty));
  }
  checker.CleanUp();

  for (const CheckFinding& f : findings) result.status = std::max(result.status, ExitStatus(f, options->strict));
  const CheckSetup setup{options->detailed, FitFooterNote(TrimFooter(options->footer), run.codePage),
                         run.regional.DecimalSeparator(), options->strict};
  result.out = options->json ? JsonReport(setup, findings, result.status) : TextReport(setup, findings, result.status);
  return result;
}
