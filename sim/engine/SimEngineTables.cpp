// The register's tables: VAT rates, sections, payment time-out.
#include <algorithm>
#include <cstring>

#include "SimEngine.h"
#include "SimErrors.h"

namespace sim {
namespace {

bool InTable(int number) { return number >= 1 && number <= kTableSize; }

}  // namespace

int SimEngine::GetVatRate(const char* id, int index, double* rate) {
  CallLine call(FnName(Fn::AR_get_vat_rate));
  call.Text(id).Int(index).OutPointer(rate);
  if (const auto code = Injected(Fn::AR_get_vat_rate)) return Answer(call, *code);
  if (!id || !rate) return Answer(call, err::kMissingArgument);
  if (!InTable(index)) return Answer(call, err::kBadIndex);
  *rate = vatRates_[index - 1];
  return Answer(call, err::kOk, FormatReal(*rate));
}

int SimEngine::GetSectionEntry(const char* id, int index, SectionEntry* entry) {
  CallLine call(FnName(Fn::AR_get_section_entry));
  call.Text(id).Int(index).OutPointer(entry);
  if (const auto code = Injected(Fn::AR_get_section_entry)) return Answer(call, *code);
  if (!id || !entry) return Answer(call, err::kMissingArgument);
  if (!InTable(index)) return Answer(call, err::kBadIndex);
  const SectionSetting& section = sections_[index - 1];
  SectionEntry filled{};
  std::memcpy(filled.name, section.name.data(), std::min(section.name.size(), sizeof filled.name));
  filled.vat_index = section.vatIndex;
  *entry = filled;
  return Answer(call, err::kOk, FormatSection(filled));
}

int SimEngine::SetPaymentTimeout(int seconds) {
  CallLine call(FnName(Fn::AR_set_payment_timeout));
  call.Int(seconds);
  if (const auto code = Injected(Fn::AR_set_payment_timeout)) return Answer(call, *code);
  paymentTimeout_ = std::clamp(seconds, config_.paymentTimeoutMin, config_.paymentTimeoutMax);
  return Answer(call, err::kOk);
}

int SimEngine::GetPaymentTimeout() {
  CallLine call(FnName(Fn::AR_get_payment_timeout));
  if (const auto code = Injected(Fn::AR_get_payment_timeout)) return Answer(call, *code);
  return Answer(call, paymentTimeout_);
}

int SimEngine::SetSectionTable(const char* id, const char* name, int section, double factor,
                               int vatIndex, int zero1, int zero2) {
  CallLine call(FnName(Fn::AR_set_section_table));
  call.Text(id).Text(name).Int(section).Real(factor).Int(vatIndex).Int(zero1).Int(zero2);
  if (const auto code = Injected(Fn::AR_set_section_table)) return Answer(call, *code);
  if (!id || !name) return Answer(call, err::kMissingArgument);
  if (open_) return Answer(call, err::kReceiptOpen);
  if (!InTable(section)) return Answer(call, err::kBadIndex);
  if (!InTable(vatIndex)) return Answer(call, err::kBadVatIndex);
  const std::size_t length = std::strlen(name);
  if (length == 0 || length > kSectionNameBytes) return Answer(call, err::kBadSectionName);
  // The register refuses to change sections under receipts not yet closed by a Z report.
  if (day_.receipts > 0) return Answer(call, err::kZReportRequired);
  sections_[section - 1] = SectionSetting{std::string(name, length), vatIndex};
  roll_.Pair(Cat({"KISIM ", std::to_string(section), " ", PaperRoll::FromDevice(name)}),
             Cat({"%", PaperRoll::Quantity(vatRates_[vatIndex - 1])}));
  return Answer(call, err::kOk);
}

}  // namespace sim
