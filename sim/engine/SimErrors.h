#pragma once
// Result codes of the stand-in register. 0 is success; every error is negative.
// AR_strerror answers a Turkish text (UTF-8) for each of them.
//
//   code  name                 when
//    -2   kInvalidArgument     an argument outside what the register accepts (style, kind, mode)
//    -3   kMissingArgument     a NULL text or NULL out-pointer
//    -5   kCommunication       never produced by the engine; for fault injection ("no answer")
//   -10   kPortNotFound        the port name is not "COM" followed by 1..256
//   -11   kPortAlreadyOpen     the same port added twice
//   -12   kNoSerialInterface   a device added before any serial interface
//   -13   kInvalidDeviceId     an empty device id
//   -14   kDeviceAlreadyAdded  the same device id added twice
//   -15   kNoDevice            the service started with no device added
//   -16   kUnknownDevice       pairing asked (or a removal) for an id that was never added
//   -17   kServiceNotStarted   pairing asked before the service runs
//   -20   kBadIndex            a VAT or section number outside 1..8
//   -21   kBadVatIndex         a section given a VAT number outside 1..8
//   -22   kBadSectionName      a section name that is empty or longer than 32 bytes
//   -23   kZReportRequired     the section table changed after receipts of the day (take a Z first)
//   -30   kWrongPassword       a refused admin login, and the Z report that follows it
//   -31   kAdminRequired       a Z report without an admin login before it
//   -40   kReceiptOpen         a new receipt, a report or a table change while a receipt is open
//   -41   kBadHandle           a basket handle that is not the open receipt
//   -42   kReceiptVoided       a basket handle of a receipt that was voided
//   -43   kNoOpenReceipt       a receipt-only call while no receipt is open
//   -44   kBadItem             an item with an empty or unterminated description
//   -45   kBadSection          an item whose section is outside 1..8
//   -46   kBasketEmpty         products printed or paid on a receipt with nothing to pay
//   -47   kPaymentStarted      items, adjustments or an untaxed amount after the first payment
//   -48   kAdjustmentTooLarge  a discount larger than what is left of the total
//   -49   kBadAmount           an amount or quantity not above 0, a negative price, or not finite
//   -50   kBadPaymentType      a payment type other than 1 (cash) or 3 (card)
//   -51   kAlreadyPaid         a payment on a receipt that is already paid in full
//   -52   kNothingToVoid       a void with no open receipt and no last receipt to void
//   -53   kClosedUnpaid        a basket destroyed before its payments covered the total; the
//                              receipt is cancelled and its number is not used
//   -54   kItemsNotPrinted     a subtotal or payment before AR_print_receipt_product_items
//   -81   kZAlreadyTaken       a second Z report on the same day
//   -99   kInternal            the simulator itself failed (out of memory)
namespace sim::err {

inline constexpr int kOk = 0;
inline constexpr int kInvalidArgument = -2;
inline constexpr int kMissingArgument = -3;
inline constexpr int kCommunication = -5;
inline constexpr int kPortNotFound = -10;
inline constexpr int kPortAlreadyOpen = -11;
inline constexpr int kNoSerialInterface = -12;
inline constexpr int kInvalidDeviceId = -13;
inline constexpr int kDeviceAlreadyAdded = -14;
inline constexpr int kNoDevice = -15;
inline constexpr int kUnknownDevice = -16;
inline constexpr int kServiceNotStarted = -17;
inline constexpr int kBadIndex = -20;
inline constexpr int kBadVatIndex = -21;
inline constexpr int kBadSectionName = -22;
inline constexpr int kZReportRequired = -23;
inline constexpr int kWrongPassword = -30;
inline constexpr int kAdminRequired = -31;
inline constexpr int kReceiptOpen = -40;
inline constexpr int kBadHandle = -41;
inline constexpr int kReceiptVoided = -42;
inline constexpr int kNoOpenReceipt = -43;
inline constexpr int kBadItem = -44;
inline constexpr int kBadSection = -45;
inline constexpr int kBasketEmpty = -46;
inline constexpr int kPaymentStarted = -47;
inline constexpr int kAdjustmentTooLarge = -48;
inline constexpr int kBadAmount = -49;
inline constexpr int kBadPaymentType = -50;
inline constexpr int kAlreadyPaid = -51;
inline constexpr int kNothingToVoid = -52;
inline constexpr int kClosedUnpaid = -53;
inline constexpr int kItemsNotPrinted = -54;
inline constexpr int kZAlreadyTaken = -81;
inline constexpr int kInternal = -99;

}  // namespace sim::err

namespace sim {

// The register's Turkish message for a code, UTF-8, static storage: never freed by the caller.
// A code the register does not know gets one generic text.
const char* ErrorText(int code);

}  // namespace sim
