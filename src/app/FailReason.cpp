#include "app/FailReason.h"

#include "common/NumberText.h"
#include "port/FileSystem.h"
#include "app/AppContext.h"
#include "app/ExchangeFolder.h"
#include "app/SaleReceipt.h"
#include "app/SaleTexts.h"

namespace {

struct CodeText {
  FailCode code;
  std::string_view id;
  // Whether the same file would fail the same way again. A refusal by the register depends on
  // the call it refused (SaleFailReason).
  bool permanent;
};

constexpr CodeText kCodeTexts[] = {
    {FailCode::FileUnreadable, "FILE_UNREADABLE", true},
    {FailCode::FileRefused, "FILE_REFUSED", true},
    {FailCode::InvoiceNumberInvalid, "INVOICE_NUMBER_INVALID", true},
    {FailCode::DeviceRefused, "DEVICE_REFUSED", true},
    {FailCode::NotCompleted, "NOT_COMPLETED", false},
    {FailCode::Interrupted, "INTERRUPTED", false},
    {FailCode::RecordNotWritten, "RECORD_NOT_WRITTEN", false},
    {FailCode::ProgramError, "PROGRAM_ERROR", false},
    {FailCode::PresentAtStart, "PRESENT_AT_START", false},
    {FailCode::OperatorNotPrinted, "OPERATOR_NOT_PRINTED", false},
};

const CodeText& Find(FailCode code) {
  for (const CodeText& text : kCodeTexts) {
    if (text.code == code) return text;
  }
  return kCodeTexts[7];
}

std::u16string Wide(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

std::string_view FailCodeId(FailCode code) { return Find(code).id; }

bool PermanentByCode(FailCode code) { return Find(code).permanent; }

std::optional<FailCode> FailCodeOfId(std::string_view id) {
  for (const CodeText& text : kCodeTexts) {
    if (text.id == id) return text.code;
  }
  return std::nullopt;
}

FailReason SaleFailReason(AppContext& ctx, std::int32_t lastError, const std::optional<SaleRefusal>& refusal,
                          const std::u16string& message, bool receiptOpened) {
  FailReason reason;
  reason.message = message;
  switch (lastError) {
    case kSaleNotRead:
      reason.code = refusal && refusal->rule != SaleRule::NotReadable ? FailCode::FileRefused
                                                                        : FailCode::FileUnreadable;
      reason.refusal = refusal;
      break;
    case kInvoiceNumberInvalid: reason.code = FailCode::InvoiceNumberInvalid; break;
    case kSaleAborted: reason.code = FailCode::ProgramError; break;
    case kNotCompleted: reason.code = FailCode::NotCompleted; break;
    case kSaleInterrupted: reason.code = FailCode::Interrupted; break;
    case kRecordNotWritten: reason.code = FailCode::RecordNotWritten; break;
    case kOperatorNotPrinted: reason.code = FailCode::OperatorNotPrinted; break;
    default:
      // Everything else is the register's own answer to one of the sale's calls.
      reason.code = FailCode::DeviceRefused;
      reason.deviceCode = lastError;
      reason.deviceText = ctx.ports.device.StrError(lastError);
      break;
  }
  // A register that refused to open the receipt was not ready (a report due, a receipt left
  // open, paper): the file itself may print later. Once open, it refused what the file says.
  reason.permanent = reason.code == FailCode::DeviceRefused ? receiptOpened : PermanentByCode(reason.code);
  return reason;
}

KeyValues FailReasonLines(const FailReason& reason) {
  KeyValues lines;
  lines.emplace_back("Kod", Wide(FailCodeId(reason.code)));
  if (reason.deviceCode) {
    lines.emplace_back("OkcKodu", IntText(*reason.deviceCode));
    lines.emplace_back("OkcMetni", reason.deviceText);
  }
  lines.emplace_back("Mesaj", reason.message);
  if (reason.refusal && reason.refusal->rule != SaleRule::None) {
    const SaleRefusal& refusal = *reason.refusal;
    lines.emplace_back("Kural", Wide(SaleRuleId(refusal.rule)));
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

std::u16string FailReasonPath(const AppContext& ctx, const std::u16string& name) {
  return AnswerPath(ctx, name, false) + u".txt";
}

void RememberFailReason(AppContext& ctx, const std::u16string& name, FailReason reason) {
  ctx.FailReasonsOwed[name] = std::move(reason);
}

std::optional<FailCode> WriteFailReason(AppContext& ctx, const std::u16string& name) {
  FileSystem& files = ctx.ports.files;
  const std::u16string path = FailReasonPath(ctx, name);
  const auto owed = ctx.FailReasonsOwed.find(name);
  if (owed == ctx.FailReasonsOwed.end()) {
    // Written by an earlier attempt whose .fail could not be made then.
    if (files.FileExists(path)) {
      const std::optional<std::string> bytes = files.ReadFile(path);
      const std::u16string id = bytes ? KeyValueOf(*bytes, "Kod", ctx.ports.codePage) : u"";
      return FailCodeOfId(std::string(id.begin(), id.end())).value_or(FailCode::ProgramError);
    }
    const FailReason lost = PlainFailReason(FailCode::Interrupted, std::u16string(sale_text::kFailurePrefix) + sale_text::kInterruptedReason);
    if (!files.WriteFileDurably(path, KeyValueBytes(FailReasonLines(lost), ctx.ports.codePage))) return std::nullopt;
    return lost.code;
  }
  const FailCode code = owed->second.code;
  if (!files.WriteFileDurably(path, KeyValueBytes(FailReasonLines(owed->second), ctx.ports.codePage))) {
    return std::nullopt;
  }
  ctx.FailReasonsOwed.erase(owed);
  return code;
}
