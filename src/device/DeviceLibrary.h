#pragma once
// The register library as the program uses it. Wraps the table of C functions; while no
// usable library is loaded every call fails with kLibraryUnavailable instead of crashing.
#include <optional>
#include <string>

#include "device/ArApi.h"

inline constexpr int kLibraryUnavailable = -9999;

class DeviceLibrary {
 public:
  DeviceLibrary() = default;  // unavailable
  explicit DeviceLibrary(const ArApi& api);

  // True when all 30 functions are there.
  bool Available() const { return available_; }

  // Texts are device texts: bytes in the system ANSI code page.
  int ConfigAddSerialInterface(const std::string& port);
  int ConfigAddDevice(const std::string& id);
  // Not StartService: windows.h makes that a macro.
  int StartDeviceService();
  int IsDevicePaired(const std::string& id);
  int ConfigRemoveDevice(const std::string& id);
  int GetVatRate(const std::string& id, int index, double* rate);
  int GetSectionEntry(const std::string& id, int index, SectionEntry* entry);
  int SetPaymentTimeout(int seconds);
  int GetPaymentTimeout();
  int SetSectionTable(const std::string& id, const std::string& name, int section, int vatIndex);
  int LoginAdmin(const std::string& id, int password);
  int PrintDailyXReport(const std::string& id);
  int PrintDailyZReport(const std::string& id);
  int BeginSaleReceipt(const std::string& id);
  int BillInfoReceipt(const std::string& id, const std::string& customer,
                      const std::string& series, int number);
  int EBillInfoReceipt(const std::string& id, const std::string& customer);
  int EArchiveInfoReceipt(const std::string& id, const std::string& customer);
  int PrintInfoLines(const std::string& id, int style, int align, const std::string& text);
  int FeedPrinterPaper(const std::string& id, int lines);
  int AddItemToBasket(const std::string& id, int basket, TReceiptItem* item);
  int PrintReceiptProductItems(const std::string& id, int basket);
  int ReceiptAdjustment(const std::string& id, const std::string& text, double amount,
                        int basket);
  int ReceiptSubtotal(const std::string& id, int basket, double* subtotal);
  int PrintPharmacyItem(const std::string& id, const std::string& customer, double amount);
  int PaymentItem(const std::string& id, const std::string& text, int type, double amount,
                  int basket);
  int DestroyBasket(const std::string& id, int basket);
  int GetZNo(const std::string& id, int basket, int* zno);
  int GetReceiptNo(const std::string& id, int basket, int* receiptno);
  int PrintReceiptVoid(const std::string& id);

  // The library's message for an error code, decoded from UTF-8.
  std::u16string StrError(int code);

 private:
  ArApi api_{};
  bool available_ = false;
};

// Fixed arguments the register expects; their meaning is the library's own.
namespace ar_const {
inline constexpr double kSectionFactor = 1.0;
inline constexpr int kAdjustmentKind = 2;
inline constexpr int kAdjustmentMode = 3;
inline constexpr int kEDocumentKind = 1;
inline constexpr int kPaymentCash = 1;
inline constexpr int kPaymentCard = 3;
}  // namespace ar_const
