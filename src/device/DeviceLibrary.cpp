#include "device/DeviceLibrary.h"

#include "common/Utf.h"

namespace {

bool Complete(const ArApi& api) {
  bool all = true;
#define AR_CHECK(name, result, params) all = all && api.name != nullptr;
  AR_FUNCTIONS(AR_CHECK)
#undef AR_CHECK
  return all;
}

const char16_t kUnavailableText[] = u"Cihaz kütüphanesi yüklenemedi";

}  // namespace

DeviceLibrary::DeviceLibrary(const ArApi& api) : api_(api), available_(Complete(api)) {}

#define AR_GUARD \
  if (!available_) return kLibraryUnavailable

int DeviceLibrary::ConfigAddSerialInterface(const std::string& port) {
  AR_GUARD;
  return api_.AR_config_add_serial_interface(port.c_str());
}
int DeviceLibrary::ConfigAddDevice(const std::string& id) {
  AR_GUARD;
  return api_.AR_config_add_device(id.c_str());
}
int DeviceLibrary::StartDeviceService() {
  AR_GUARD;
  return api_.AR_start_service();
}
int DeviceLibrary::IsDevicePaired(const std::string& id) {
  AR_GUARD;
  return api_.AR_is_device_paired(id.c_str());
}
int DeviceLibrary::ConfigRemoveDevice(const std::string& id) {
  AR_GUARD;
  return api_.AR_config_remove_device(id.c_str());
}
int DeviceLibrary::GetVatRate(const std::string& id, int index, double* rate) {
  AR_GUARD;
  return api_.AR_get_vat_rate(id.c_str(), index, rate);
}
int DeviceLibrary::GetSectionEntry(const std::string& id, int index, SectionEntry* entry) {
  AR_GUARD;
  return api_.AR_get_section_entry(id.c_str(), index, entry);
}
int DeviceLibrary::SetPaymentTimeout(int seconds) {
  AR_GUARD;
  return api_.AR_set_payment_timeout(seconds);
}
int DeviceLibrary::GetPaymentTimeout() {
  AR_GUARD;
  return api_.AR_get_payment_timeout();
}
int DeviceLibrary::SetSectionTable(const std::string& id, const std::string& name, int section,
                                   int vatIndex) {
  AR_GUARD;
  return api_.AR_set_section_table(id.c_str(), name.c_str(), section, ar_const::kSectionFactor,
                                   vatIndex, 0, 0);
}
int DeviceLibrary::LoginAdmin(const std::string& id, int password) {
  AR_GUARD;
  return api_.AR_login_admin(id.c_str(), password);
}
int DeviceLibrary::PrintDailyXReport(const std::string& id) {
  AR_GUARD;
  return api_.AR_print_daily_Xreport(id.c_str());
}
int DeviceLibrary::PrintDailyZReport(const std::string& id) {
  AR_GUARD;
  return api_.AR_print_daily_Zreport(id.c_str());
}
int DeviceLibrary::BeginSaleReceipt(const std::string& id) {
  AR_GUARD;
  return api_.AR_begin_sale_receipt(id.c_str());
}
int DeviceLibrary::BillInfoReceipt(const std::string& id, const std::string& customer,
                                   const std::string& series, int number) {
  AR_GUARD;
  return api_.AR_bill_info_receipt(id.c_str(), customer.c_str(), series.c_str(), number);
}
int DeviceLibrary::EBillInfoReceipt(const std::string& id, const std::string& customer) {
  AR_GUARD;
  return api_.AR_ebill_info_receipt(id.c_str(), customer.c_str(), ar_const::kEDocumentKind);
}
int DeviceLibrary::EArchiveInfoReceipt(const std::string& id, const std::string& customer) {
  AR_GUARD;
  return api_.AR_earchive_info_receipt(id.c_str(), customer.c_str(), ar_const::kEDocumentKind);
}
int DeviceLibrary::PrintInfoLines(const std::string& id, int style, int align,
                                  const std::string& text) {
  AR_GUARD;
  return api_.AR_print_info_lines(id.c_str(), style, align, text.c_str());
}
int DeviceLibrary::FeedPrinterPaper(const std::string& id, int lines) {
  AR_GUARD;
  return api_.AR_feed_printer_paper(id.c_str(), lines);
}
int DeviceLibrary::AddItemToBasket(const std::string& id, int basket, TReceiptItem* item) {
  AR_GUARD;
  return api_.AR_add_item_to_basket(id.c_str(), basket, item);
}
int DeviceLibrary::PrintReceiptProductItems(const std::string& id, int basket) {
  AR_GUARD;
  return api_.AR_print_receipt_product_items(id.c_str(), basket);
}
int DeviceLibrary::ReceiptAdjustment(const std::string& id, const std::string& text,
                                     double amount, int basket) {
  AR_GUARD;
  return api_.AR_receipt_adjustment(id.c_str(), text.c_str(), ar_const::kAdjustmentKind,
                                    ar_const::kAdjustmentMode, amount, basket);
}
int DeviceLibrary::ReceiptSubtotal(const std::string& id, int basket, double* subtotal) {
  AR_GUARD;
  return api_.AR_receipt_subtotal(id.c_str(), basket, subtotal);
}
int DeviceLibrary::PrintPharmacyItem(const std::string& id, const std::string& customer,
                                     double amount) {
  AR_GUARD;
  return api_.AR_print_pharmacy_item(id.c_str(), customer.c_str(), amount);
}
int DeviceLibrary::PaymentItem(const std::string& id, const std::string& text, int type,
                               double amount, int basket) {
  AR_GUARD;
  return api_.AR_payment_item(id.c_str(), text.c_str(), type, amount, 0, basket);
}
int DeviceLibrary::DestroyBasket(const std::string& id, int basket) {
  AR_GUARD;
  return api_.AR_destroy_basket(id.c_str(), basket);
}
int DeviceLibrary::GetZNo(const std::string& id, int basket, int* zno) {
  AR_GUARD;
  return api_.AR_get_zno(id.c_str(), basket, zno);
}
int DeviceLibrary::GetReceiptNo(const std::string& id, int basket, int* receiptno) {
  AR_GUARD;
  return api_.AR_get_receiptno(id.c_str(), basket, receiptno);
}
int DeviceLibrary::PrintReceiptVoid(const std::string& id) {
  AR_GUARD;
  return api_.AR_print_receipt_void(id.c_str());
}

#undef AR_GUARD

std::u16string DeviceLibrary::StrError(int code) {
  if (!available_) return kUnavailableText;
  const char* text = api_.AR_strerror(code);
  return text ? Utf8ToUtf16(text) : std::u16string();
}
