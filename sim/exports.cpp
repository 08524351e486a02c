// The library's 30 C functions, each forwarding to the process-wide register under one lock.
#include <mutex>
#include <new>
#include <type_traits>

#include "SimExports.h"
#include "SimGlobal.h"
#include "engine/SimEnvironment.h"
#include "engine/SimErrors.h"

namespace sim {

SimEngine& Global() {
  static SimEngine engine(ConfigFromEnvironment());
  return engine;
}

}  // namespace sim

namespace {

std::mutex& CallLock() {
  static std::mutex lock;
  return lock;
}

int Failure(int*) { return sim::err::kInternal; }
const char* Failure(const char**) { return sim::ErrorText(sim::err::kInternal); }

// Nothing may leave a C function as an exception; the only one possible is out of memory.
template <typename Result, typename... Params, typename... Args>
Result Forward(Result (sim::SimEngine::*method)(Params...), Args... args) {
  try {
    std::lock_guard<std::mutex> guard(CallLock());
    return (sim::Global().*method)(args...);
  } catch (...) {
    return Failure(static_cast<Result*>(nullptr));
  }
}

using E = sim::SimEngine;

}  // namespace

extern "C" {

int AR_CALL AR_config_add_serial_interface(const char* port) {
  return Forward(&E::ConfigAddSerialInterface, port);
}
int AR_CALL AR_config_add_device(const char* id) { return Forward(&E::ConfigAddDevice, id); }
int AR_CALL AR_start_service(void) { return Forward(&E::StartService); }
int AR_CALL AR_is_device_paired(const char* id) { return Forward(&E::IsDevicePaired, id); }
int AR_CALL AR_config_remove_device(const char* id) { return Forward(&E::ConfigRemoveDevice, id); }
int AR_CALL AR_get_vat_rate(const char* id, int index, double* rate) {
  return Forward(&E::GetVatRate, id, index, rate);
}
int AR_CALL AR_get_section_entry(const char* id, int index, SectionEntry* entry) {
  return Forward(&E::GetSectionEntry, id, index, entry);
}
int AR_CALL AR_set_payment_timeout(int seconds) { return Forward(&E::SetPaymentTimeout, seconds); }
int AR_CALL AR_get_payment_timeout(void) { return Forward(&E::GetPaymentTimeout); }
int AR_CALL AR_set_section_table(const char* id, const char* name, int section, double factor,
                                 int vat_index, int zero1, int zero2) {
  return Forward(&E::SetSectionTable, id, name, section, factor, vat_index, zero1, zero2);
}
int AR_CALL AR_login_admin(const char* id, int password) {
  return Forward(&E::LoginAdmin, id, password);
}
int AR_CALL AR_print_daily_Xreport(const char* id) { return Forward(&E::PrintDailyXReport, id); }
int AR_CALL AR_print_daily_Zreport(const char* id) { return Forward(&E::PrintDailyZReport, id); }
int AR_CALL AR_begin_sale_receipt(const char* id) { return Forward(&E::BeginSaleReceipt, id); }
int AR_CALL AR_bill_info_receipt(const char* id, const char* customer, const char* series,
                                 int number) {
  return Forward(&E::BillInfoReceipt, id, customer, series, number);
}
int AR_CALL AR_ebill_info_receipt(const char* id, const char* customer, int kind) {
  return Forward(&E::EBillInfoReceipt, id, customer, kind);
}
int AR_CALL AR_earchive_info_receipt(const char* id, const char* customer, int kind) {
  return Forward(&E::EArchiveInfoReceipt, id, customer, kind);
}
int AR_CALL AR_print_info_lines(const char* id, int style, int align, const char* text) {
  return Forward(&E::PrintInfoLines, id, style, align, text);
}
int AR_CALL AR_feed_printer_paper(const char* id, int lines) {
  return Forward(&E::FeedPrinterPaper, id, lines);
}
int AR_CALL AR_add_item_to_basket(const char* id, int basket, TReceiptItem* item) {
  return Forward(&E::AddItemToBasket, id, basket, item);
}
int AR_CALL AR_print_receipt_product_items(const char* id, int basket) {
  return Forward(&E::PrintReceiptProductItems, id, basket);
}
int AR_CALL AR_receipt_adjustment(const char* id, const char* text, int kind, int mode,
                                  double amount, int basket) {
  return Forward(&E::ReceiptAdjustment, id, text, kind, mode, amount, basket);
}
int AR_CALL AR_receipt_subtotal(const char* id, int basket, double* subtotal) {
  return Forward(&E::ReceiptSubtotal, id, basket, subtotal);
}
int AR_CALL AR_print_pharmacy_item(const char* id, const char* customer, double amount) {
  return Forward(&E::PrintPharmacyItem, id, customer, amount);
}
int AR_CALL AR_payment_item(const char* id, const char* text, int type, double amount, int reserved,
                            int basket) {
  return Forward(&E::PaymentItem, id, text, type, amount, reserved, basket);
}
int AR_CALL AR_destroy_basket(const char* id, int basket) {
  return Forward(&E::DestroyBasket, id, basket);
}
int AR_CALL AR_get_zno(const char* id, int basket, int* zno) {
  return Forward(&E::GetZNo, id, basket, zno);
}
int AR_CALL AR_get_receiptno(const char* id, int basket, int* receiptno) {
  return Forward(&E::GetReceiptNo, id, basket, receiptno);
}
int AR_CALL AR_print_receipt_void(const char* id) { return Forward(&E::PrintReceiptVoid, id); }
const char* AR_CALL AR_strerror(int code) { return Forward(&E::StrError, code); }

}  // extern "C"

// Each export must be exactly the function type the program resolves by name.
#define SIM_CHECK_EXPORT(name, result, params)              \
  static_assert(std::is_same_v<decltype(&name), name##_fn>, \
                #name " does not match its typedef in ArApi.h");
AR_FUNCTIONS(SIM_CHECK_EXPORT)
#undef SIM_CHECK_EXPORT
