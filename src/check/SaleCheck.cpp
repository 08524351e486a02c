#include "check/SaleCheck.h"

#include <algorithm>
#include <utility>

#include "app/AppContext.h"
#include "app/sale/AnswerNames.h"
#include "app/sale/ExchangeFolder.h"
#include "app/outside/FailReason.h"
#include "app/sale/SaleResult.h"
#include "app/sale/SaleRoad.h"
#include "app/settings/Settings.h"
#include "check/CheckTexts.h"
#include "check/CheckView.h"
#include "common/TextRules.h"
#include "common/Utf.h"
#include "port/FileSystem.h"
#include "port/FolderWatch.h"
#include "port/XmlDom.h"

namespace {

constexpr char16_t kRollName[] = u"rulo.txt";
// Any id does for the stand-in; it tells the journal who called.
constexpr char16_t kDeviceId[] = u"NILO-CHECK";

std::vector<std::u16string> SplitLines(const std::string& utf8) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string_view line(utf8.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(Utf8ToUtf16(line));
    start = end + 1;
  }
  return lines;
}

// What the program decided, told as a finding: the code as the reason file gives it, the
// rule and the place in the file.
void ExplainFailure(CheckFinding& finding, const SaleResult& result) {
  SaleRefusal& refusal = finding.refusal;
  if (!result.reason) {
    finding.code = std::string(FailCodeId(FailCode::ProgramError));
    finding.rule = check_text::kProgramRule;
    refusal.expected = check_text::kProgramExpected;
    return;
  }
  const FailReason& reason = *result.reason;
  finding.code = std::string(FailCodeId(reason.code));
  switch (reason.code) {
    case FailCode::FileUnreadable:
    case FailCode::FileRefused:
      if (reason.refusal) refusal = *reason.refusal;
      finding.rule = SaleRuleId(refusal.rule);
      if (reason.code == FailCode::FileUnreadable) finding.verdict = Verdict::Unreadable;
      break;
    case FailCode::InvoiceNumberInvalid:
      finding.rule = check_text::kInvoiceNumberRule;
      refusal.element = u"satis/faturano";
      refusal.text = result.invoiceNumber;
      refusal.expected = check_text::kInvoiceNumberExpected;
      break;
    case FailCode::ProgramError:
      finding.rule = check_text::kProgramRule;
      refusal.expected = check_text::kProgramExpected;
      break;
    default:
      finding.rule = check_text::kRegisterRule;
      if (!finding.failureLines.empty()) refusal.text = finding.failureLines.front();
      refusal.expected = check_text::kRegisterExpected;
      break;
  }
}

}  // namespace

int ExitStatus(const CheckFinding& finding, bool strict) {
  const int status = static_cast<int>(finding.verdict);
  return strict && !finding.warnings.empty() ? std::max(status, static_cast<int>(Verdict::Refused)) : status;
}

std::u16string PathFileName(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

bool HasSaleFileName(const std::u16string& name) {
  return name.size() > 4 && SameTextIgnoringCase(name.substr(name.size() - 4), u".xml");
}

SaleChecker::SaleChecker(const CheckPorts& ports, CheckRegister& reg, std::u16string workFolder,
                         const CheckOptions& options)
    : ports_(ports), register_(reg), work_(std::move(workFolder)), options_(options) {}

void SaleChecker::CleanUp() {
  register_.Reset({});
  for (const std::u16string& name : ports_.files.ListFiles(work_, u"*")) {
    ports_.files.DeleteFile(work_ + u"\\" + name);
  }
}

CheckFinding SaleChecker::Check(const std::u16string& path) {
  CheckFinding finding;
  finding.path = path;
  const std::optional<std::string> bytes = ports_.files.ReadFile(path);
  if (!bytes) {
    finding.rule = check_text::kCannotOpenRule;
    finding.refusal.expected = check_text::kCannotOpen;
    return finding;
  }
  std::u16string name = PathFileName(path);
  if (!HasSaleFileName(name)) {
    finding.notes.push_back(check_text::kNotXmlName);
    name += u".xml";
  }

  CleanUp();
  const std::u16string rollPath = work_ + u"\\" + kRollName;
  if (!ports_.files.WriteFile(work_ + u"\\" + name, *bytes)) {
    finding.rule = check_text::kProgramRule;
    finding.refusal.expected = check_text::kWorkFolderFailed;
    return finding;
  }
  register_.Reset(rollPath);

  CheckView view;
  NoFolderWatch watch;
  AppContext ctx(Ports{view, ports_.files, ports_.codePage, ports_.regional, ports_.clock, host_,
                       ports_.device, ports_.xml, watch, ports_.sha256});
  ctx.DataFolder = work_;
  ctx.settings.DeviceId = kDeviceId;
  ctx.settings.ShowMessages = u"0";
  ctx.settings.ReceiptMethod = options_.detailed ? kReceiptMethodDetailed : 0;
  ctx.settings.FooterNote = FitFooterNote(TrimFooter(options_.footer), ports_.codePage);
  SaleRoad road(ctx);
  const SaleResult result = road.ProcessNextSale();

  register_.Reset({});
  if (const auto roll = ports_.files.ReadFile(rollPath)) finding.roll = SplitLines(*roll);
  finding.log = view.log;

  Analyse(finding, path);
  switch (result.verdict) {
    case SaleVerdict::Printed:
      finding.verdict = Verdict::Accepted;
      finding.zno = result.numbers.zno;
      finding.receiptno = result.numbers.receiptno;
      if (result.answered) {
        finding.answerName = AnswerName(name, true);
      } else {
        finding.notes.push_back(check_text::kNoAnswer);
      }
      return finding;
    case SaleVerdict::NotPrinted:
      if (result.answered) {
        finding.answerName = AnswerName(name, false);
      } else {
        finding.notes.push_back(check_text::kNoAnswer);
      }
      break;
    case SaleVerdict::NoSale:
    case SaleVerdict::Open:
      // The stand-in always answers: a sale not decided in one pass is a fault of ours.
      finding.notes.push_back(check_text::kNoAnswer);
      break;
  }
  finding.verdict = Verdict::Refused;
  finding.failureLines = result.lines;
  ExplainFailure(finding, result);
  return finding;
}

void SaleChecker::Analyse(CheckFinding& finding, const std::u16string& path) const {
  const XmlLoadResult loaded = ports_.xml.Load(path);
  if (loaded.document) finding.warnings = AnalyseSale(*loaded.document, ports_.regional, options_.detailed);
}

