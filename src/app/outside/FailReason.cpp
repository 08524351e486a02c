#include "app/outside/FailReason.h"

#include <iterator>

#include "common/NumberText.h"
#include "common/Utf.h"
#include "app/sale/SaleErrors.h"
#include "app/sale/SaleTexts.h"

namespace {

struct CodeText {
  FailCode code;
  std::string_view id;
  // Whether the same file would fail the same way again. A refusal by the register depends on
  // the call it refused (SaleFailReason).
  bool permanent;
};

// A code without its row here does not compile: no code ever falls to a default row.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr CodeText Row(FailCode code) {
  switch (code) {
    case FailCode::FileUnreadable: return {code, "FILE_UNREADABLE", true};
    case FailCode::FileRefused: return {code, "FILE_REFUSED", true};
    case FailCode::InvoiceNumberInvalid: return {code, "INVOICE_NUMBER_INVALID", true};
    case FailCode::DeviceRefused: return {code, "DEVICE_REFUSED", true};
    case FailCode::NotCompleted: return {code, "NOT_COMPLETED", false};
    case FailCode::Interrupted: return {code, "INTERRUPTED", false};
    case FailCode::RecordNotWritten: return {code, "RECORD_NOT_WRITTEN", false};
    case FailCode::ProgramError: return {code, "PROGRAM_ERROR", false};
    case FailCode::PresentAtStart: return {code, "PRESENT_AT_START", false};
    case FailCode::OperatorNotPrinted: return {code, "OPERATOR_NOT_PRINTED", false};
  }
  return {FailCode::ProgramError, "PROGRAM_ERROR", false};  // a value outside the enum
}
#pragma GCC diagnostic pop

// A failure of our own: the code of its reason file and the reason its log line carries.
struct OwnFailure {
  std::int32_t lastError;
  FailCode code;  // kSaleNotRead: FILE_REFUSED instead when a reader rule refused the file
  const char16_t* text;
};

constexpr OwnFailure kOwnFailureRows[] = {
    {kSaleNotRead, FailCode::FileUnreadable, sale_text::kNotReadReason},
    {kInvoiceNumberInvalid, FailCode::InvoiceNumberInvalid, sale_text::kInvoiceNumberReason},
    {kSaleAborted, FailCode::ProgramError, sale_text::kAbortedReason},
    {kNotCompleted, FailCode::NotCompleted, sale_text::kNotCompletedReason},
    {kSaleInterrupted, FailCode::Interrupted, sale_text::kInterruptedReason},
    {kRecordNotWritten, FailCode::RecordNotWritten, sale_text::kRecordReason},
    {kOperatorNotPrinted, FailCode::OperatorNotPrinted, sale_text::kOperatorNotPrintedReason},
};

const OwnFailure* FindOwn(std::int32_t lastError) {
  for (const OwnFailure& row : kOwnFailureRows) {
    if (row.lastError == lastError) return &row;
  }
  return nullptr;
}

// Every failure of ours has its row, or the program does not compile.
constexpr bool EveryOwnFailureHasItsRow() {
  for (const std::int32_t own : kOwnFailures) {
    bool found = false;
    for (const OwnFailure& row : kOwnFailureRows) found = found || row.lastError == own;
    if (!found) return false;
  }
  return std::size(kOwnFailureRows) == std::size(kOwnFailures);
}
static_assert(EveryOwnFailureHasItsRow(), "a LastError of our own without its row of code and text");

}  // namespace

std::string_view FailCodeId(FailCode code) { return Row(code).id; }

std::optional<std::u16string_view> OwnFailureText(std::int32_t lastError) {
  const OwnFailure* own = FindOwn(lastError);
  if (!own) return std::nullopt;
  return own->text;
}

bool PermanentByCode(FailCode code) { return Row(code).permanent; }

std::optional<FailCode> FailCodeOfId(std::string_view id) {
  for (const FailCode code : kFailCodes) {
    if (Row(code).id == id) return code;
  }
  return std::nullopt;
}

FailReason SaleFailReason(DeviceLibrary& device, std::int32_t lastError, const std::optional<SaleRefusal>& refusal,
                          const std::u16string& message, bool receiptOpened) {
  FailReason reason;
  reason.message = message;
  if (const OwnFailure* own = FindOwn(lastError)) {
    reason.code = own->code;
    if (lastError == kSaleNotRead) {
      if (refusal && refusal->rule != SaleRule::NotReadable) reason.code = FailCode::FileRefused;
      reason.refusal = refusal;
    }
  } else {
    // Everything else is the register's own answer to one of the sale's calls.
    reason.code = FailCode::DeviceRefused;
    reason.deviceCode = lastError;
    reason.deviceText = device.StrError(lastError);
  }
  // A register that refused to open the receipt was not ready (a report due, a receipt left
  // open, paper): the file itself may print later. Once open, it refused what the file says.
  reason.permanent = reason.code == FailCode::DeviceRefused ? receiptOpened : PermanentByCode(reason.code);
  return reason;
}

KeyValues FailReasonLines(const FailReason& reason) {
  KeyValues lines;
  lines.emplace_back("Kod", Utf8ToUtf16(FailCodeId(reason.code)));
  if (reason.deviceCode) {
    lines.emplace_back("OkcKodu", IntText(*reason.deviceCode));
    lines.emplace_back("OkcMetni", reason.deviceText);
  }
  lines.emplace_back("Mesaj", reason.message);
  if (reason.refusal && reason.refusal->rule != SaleRule::None) {
    const SaleRefusal& refusal = *reason.refusal;
    lines.emplace_back("Kural", Utf8ToUtf16(SaleRuleId(refusal.rule)));
    if (!refusal.element.empty()) lines.emplace_back("Eleman", refusal.element);
    if (refusal.record > 0) lines.emplace_back("Kayit", IntText(refusal.record));
    if (refusal.text) lines.emplace_back("ElemanMetni", ShownText(*refusal.text));
    lines.emplace_back("Beklenen", refusal.expected);
  }
  // A .fail is given only when no receipt was completed for the file.
  lines.emplace_back("TekrarDenenebilir", u"1");
  lines.emplace_back("Kalici", reason.permanent ? u"1" : u"0");
  return lines;
}
