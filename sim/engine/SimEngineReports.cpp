// Daily reports and the admin login the Z report needs.
#include "SimEngine.h"
#include "SimErrors.h"

namespace sim {

int SimEngine::LoginAdmin(const char* id, int password) {
  CallLine call(FnName(Fn::AR_login_admin));
  call.Text(id).Formatted("***");  // the password never reaches the journal
  if (const auto code = Injected(Fn::AR_login_admin)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  const bool accepted = !config_.adminPassword || password == *config_.adminPassword;
  login_ = accepted ? Login::Accepted : Login::Refused;
  return Answer(call, accepted ? err::kOk : err::kWrongPassword);
}

void SimEngine::PrintDayReport(const char* title, bool zReport) {
  roll_.Rule('=');
  roll_.Centered("SİMÜLATÖR ÖKC");
  roll_.Centered(title);
  roll_.Rule();
  roll_.Pair("Z NO", std::to_string(zno_));
  roll_.Pair("FİŞ SAYISI", std::to_string(day_.receipts));
  roll_.Pair("İPTAL FİŞ SAYISI", std::to_string(day_.cancelled));
  roll_.Pair("NAKİT", Cat({"*", PaperRoll::Money(day_.cash)}));
  roll_.Pair("KREDİ KARTI", Cat({"*", PaperRoll::Money(day_.card)}));
  roll_.Pair("TOPLAM", Cat({"*", PaperRoll::Money(day_.total)}));
  if (zReport) roll_.Centered("GÜN SONU");
  roll_.Rule('=');
}

void SimEngine::CloseDay() {
  last_.reset();  // the Z report seals the day's receipts
  PrintDayReport("Z RAPORU", true);
  zTaken_ = true;
  ++zno_;
  receiptno_ = 0;
  day_ = DayTotals{};
}

int SimEngine::PrintDailyXReport(const char* id) {
  CallLine call(FnName(Fn::AR_print_daily_Xreport));
  call.Text(id);
  if (const auto code = Injected(Fn::AR_print_daily_Xreport)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  if (open_) return Answer(call, err::kReceiptOpen);
  last_.reset();  // a printed report seals the receipts before it
  PrintDayReport("X RAPORU", false);
  return Answer(call, err::kOk);
}

int SimEngine::PrintDailyZReport(const char* id) {
  CallLine call(FnName(Fn::AR_print_daily_Zreport));
  call.Text(id);
  if (const auto code = Injected(Fn::AR_print_daily_Zreport)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  // A login admits one Z report attempt, whatever its outcome.
  const Login login = login_;
  login_ = Login::None;
  if (open_) return Answer(call, err::kReceiptOpen);
  if (login == Login::None) return Answer(call, err::kAdminRequired);
  if (login == Login::Refused) return Answer(call, err::kWrongPassword);
  if (zTaken_) return Answer(call, err::kZAlreadyTaken);
  CloseDay();
  return Answer(call, err::kOk);
}

}  // namespace sim
