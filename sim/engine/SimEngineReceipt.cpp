// The sale receipt: a basket from AR_begin_sale_receipt to AR_destroy_basket, and its void.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "SimEngine.h"
#include "SimErrors.h"

namespace sim {
namespace {

constexpr int kCashPayment = 1;
constexpr int kCardPayment = 3;
constexpr int kSurcharge = 1;
constexpr int kDiscount = 2;
constexpr int kPercentMode = 1;
constexpr int kAmountMode = 3;
constexpr int kMaxFeedLines = 10;
constexpr double kLargestAmount = 1e11;  // lira; keeps kuruş far inside 64 bits

// A non-negative amount in lira as kuruş, rounded half away from zero.
std::optional<std::int64_t> ToKurus(double lira) {
  if (!std::isfinite(lira) || lira < 0 || lira > kLargestAmount) return std::nullopt;
  return std::llround(lira * 100);
}

std::optional<std::int64_t> PositiveKurus(double lira) {
  const auto kurus = ToKurus(lira);
  if (!kurus || *kurus <= 0) return std::nullopt;
  return kurus;
}

std::string Star(std::int64_t kurus) { return Cat({"*", PaperRoll::Money(kurus)}); }

}  // namespace

std::optional<int> SimEngine::Foreign(int handle) const {
  if (!config_.foreignHandleCode || (handle >= firstHandle_ && handle < nextHandle_)) return std::nullopt;
  return config_.foreignHandleCode;
}

int SimEngine::CheckBasket(int handle) const {
  if (open_ && open_->handle == handle) return err::kOk;
  if (voided_.count(handle)) return err::kReceiptVoided;
  return err::kBadHandle;
}

int SimEngine::BeginSaleReceipt(const char* id) {
  CallLine call(FnName(Fn::AR_begin_sale_receipt));
  call.Text(id);
  if (const auto code = Injected(Fn::AR_begin_sale_receipt)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  if (open_) return Answer(call, err::kReceiptOpen);
  open_ = Basket{};
  open_->handle = nextHandle_++;
  last_.reset();
  roll_.Rule('=');
  roll_.Centered("SİMÜLATÖR ÖKC");
  roll_.Centered("TEST AMAÇLIDIR, MALİ DEĞERİ YOKTUR");
  roll_.Pair("SATIŞ FİŞİ", Cat({"SEPET ", std::to_string(open_->handle)}));
  roll_.Rule();
  return Answer(call, open_->handle);
}

int SimEngine::BillInfoReceipt(const char* id, const char* customer, const char* series,
                               int number) {
  CallLine call(FnName(Fn::AR_bill_info_receipt));
  call.Text(id).Text(customer).Text(series).Int(number);
  if (const auto code = Injected(Fn::AR_bill_info_receipt)) return Answer(call, *code);
  if (!id || !customer || !series) return Answer(call, err::kMissingArgument);
  if (!open_) return Answer(call, err::kNoOpenReceipt);
  if (open_->paymentStarted) return Answer(call, err::kPaymentStarted);
  roll_.Line(
      Cat({"FATURA SERİ: ", PaperRoll::FromDevice(series), " NO: ", std::to_string(number)}));
  roll_.Line(Cat({"VKN/TCKN: ", PaperRoll::FromDevice(customer)}));
  return Answer(call, err::kOk);
}

int SimEngine::EBillInfoReceipt(const char* id, const char* customer, int kind) {
  CallLine call(FnName(Fn::AR_ebill_info_receipt));
  call.Text(id).Text(customer).Int(kind);
  if (const auto code = Injected(Fn::AR_ebill_info_receipt)) return Answer(call, *code);
  if (!id || !customer) return Answer(call, err::kMissingArgument);
  if (!open_) return Answer(call, err::kNoOpenReceipt);
  if (open_->paymentStarted) return Answer(call, err::kPaymentStarted);
  if (kind != 1) return Answer(call, err::kInvalidArgument);
  roll_.Line("E-FATURA");
  roll_.Line(Cat({"VKN/TCKN: ", PaperRoll::FromDevice(customer)}));
  return Answer(call, err::kOk);
}

int SimEngine::EArchiveInfoReceipt(const char* id, const char* customer, int kind) {
  CallLine call(FnName(Fn::AR_earchive_info_receipt));
  call.Text(id).Text(customer).Int(kind);
  if (const auto code = Injected(Fn::AR_earchive_info_receipt)) return Answer(call, *code);
  if (!id || !customer) return Answer(call, err::kMissingArgument);
  if (!open_) return Answer(call, err::kNoOpenReceipt);
  if (open_->paymentStarted) return Answer(call, err::kPaymentStarted);
  if (kind != 1) return Answer(call, err::kInvalidArgument);
  roll_.Line("E-ARŞİV FATURA");
  roll_.Line(Cat({"VKN/TCKN: ", PaperRoll::FromDevice(customer)}));
  return Answer(call, err::kOk);
}

int SimEngine::PrintInfoLines(const char* id, int style, int align, const char* text) {
  CallLine call(FnName(Fn::AR_print_info_lines));
  call.Text(id).Int(style).Int(align).Text(text);
  if (const auto code = Injected(Fn::AR_print_info_lines)) return Answer(call, *code);
  if (!id || !text) return Answer(call, err::kMissingArgument);
  if (!open_) return Answer(call, err::kNoOpenReceipt);
  if (style < 1 || style > 4 || align < 1 || align > 3) {
    return Answer(call, err::kInvalidArgument);
  }
  const std::string line = PaperRoll::FromDevice(text);
  if (align == 1) roll_.Line(line);
  if (align == 2) roll_.Centered(line);
  if (align == 3) roll_.Pair("", line);
  return Answer(call, err::kOk);
}

int SimEngine::FeedPrinterPaper(const char* id, int lines) {
  CallLine call(FnName(Fn::AR_feed_printer_paper));
  call.Text(id).Int(lines);
  if (const auto code = Injected(Fn::AR_feed_printer_paper)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  if (lines < 0 || lines > kMaxFeedLines) return Answer(call, err::kInvalidArgument);
  roll_.Blank(lines);
  return Answer(call, err::kOk);
}

int SimEngine::AddItemToBasket(const char* id, int basket, TReceiptItem* item) {
  CallLine call(FnName(Fn::AR_add_item_to_basket));
  call.Text(id).Int(basket).Formatted(FormatItem(item));
  if (const auto code = Injected(Fn::AR_add_item_to_basket)) return Answer(call, *code);
  if (const auto code = Foreign(basket)) return Answer(call, *code);
  if (!id || !item) return Answer(call, err::kMissingArgument);
  if (const int check = CheckBasket(basket)) return Answer(call, check);
  if (open_->paymentStarted) return Answer(call, err::kPaymentStarted);
  const void* nul = std::memchr(item->description, 0, sizeof item->description);
  if (!nul || item->description[0] == '\0') return Answer(call, err::kBadItem);
  if (item->section < 1 || item->section > kTableSize) return Answer(call, err::kBadSection);
  const bool quantityOk = std::isfinite(item->qty) && item->qty > 0;
  const auto amount = quantityOk ? ToKurus(item->qty * item->price) : std::nullopt;
  if (!amount || !ToKurus(item->price)) return Answer(call, err::kBadAmount);
  open_->items.push_back(Item{item->description, item->qty, item->price, item->section, *amount});
  open_->total += *amount;
  return Answer(call, err::kOk);
}

// Items taken into the basket but not yet printed with AR_print_receipt_product_items (or
// before an adjustment or untaxed amount, which print them first).
bool SimEngine::ItemsPending() const { return open_->printedItems < open_->items.size(); }

void SimEngine::PrintPendingItems() {
  for (; open_->printedItems < open_->items.size(); ++open_->printedItems) {
    const Item& item = open_->items[open_->printedItems];
    const int vatIndex = sections_[item.section - 1].vatIndex;
    const std::string rate = vatIndex >= 1 && vatIndex <= kTableSize
                                 ? PaperRoll::Quantity(vatRates_[vatIndex - 1])
                                 : "?";
    roll_.Pair(PaperRoll::FromDevice(item.description), Cat({"%", rate, " ", Star(item.amount)}));
    if (item.qty != 1) {
      roll_.Line(Cat({"  ", PaperRoll::Quantity(item.qty), " x ",
                      PaperRoll::Money(ToKurus(item.price).value_or(0))}));
    }
  }
}

int SimEngine::PrintReceiptProductItems(const char* id, int basket) {
  CallLine call(FnName(Fn::AR_print_receipt_product_items));
  call.Text(id).Int(basket);
  if (const auto code = Injected(Fn::AR_print_receipt_product_items)) {
    return Answer(call, *code);
  }
  if (const auto code = Foreign(basket)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  if (const int check = CheckBasket(basket)) return Answer(call, check);
  if (open_->items.empty()) return Answer(call, err::kBasketEmpty);
  PrintPendingItems();
  return Answer(call, err::kOk);
}

int SimEngine::ReceiptAdjustment(const char* id, const char* text, int kind, int mode,
                                 double amount, int basket) {
  CallLine call(FnName(Fn::AR_receipt_adjustment));
  call.Text(id).Text(text).Int(kind).Int(mode).Real(amount).Int(basket);
  if (const auto code = Injected(Fn::AR_receipt_adjustment)) return Answer(call, *code);
  if (const auto code = Foreign(basket)) return Answer(call, *code);
  if (!id || !text) return Answer(call, err::kMissingArgument);
  if (const int check = CheckBasket(basket)) return Answer(call, check);
  if (open_->paymentStarted) return Answer(call, err::kPaymentStarted);
  if ((kind != kSurcharge && kind != kDiscount) || (mode != kPercentMode && mode != kAmountMode)) {
    return Answer(call, err::kInvalidArgument);
  }
  std::optional<Kurus> change = PositiveKurus(amount);
  if (change && mode == kPercentMode) {
    change = amount <= 100 ? std::optional<Kurus>(std::llround(open_->total * amount / 100))
                           : std::nullopt;
  }
  if (!change) return Answer(call, err::kBadAmount);
  if (kind == kDiscount && *change > open_->total) return Answer(call, err::kAdjustmentTooLarge);
  PrintPendingItems();
  open_->total += kind == kDiscount ? -*change : *change;
  roll_.Pair(PaperRoll::FromDevice(text),
             Cat({kind == kDiscount ? "-" : "+", PaperRoll::Money(*change)}));
  return Answer(call, err::kOk);
}

int SimEngine::ReceiptSubtotal(const char* id, int basket, double* subtotal) {
  CallLine call(FnName(Fn::AR_receipt_subtotal));
  call.Text(id).Int(basket).OutPointer(subtotal);
  if (const auto code = Injected(Fn::AR_receipt_subtotal)) return Answer(call, *code);
  if (const auto code = Foreign(basket)) return Answer(call, *code);
  if (!id || !subtotal) return Answer(call, err::kMissingArgument);
  if (const int check = CheckBasket(basket)) return Answer(call, check);
  if (ItemsPending()) return Answer(call, err::kItemsNotPrinted);
  *subtotal = static_cast<double>(open_->total) / 100;
  roll_.Pair("ARA TOPLAM", Star(open_->total));
  if (open_->paymentStarted) {
    roll_.Pair("KALAN", Star(std::max<Kurus>(0, open_->total - open_->paid)));
  }
  return Answer(call, err::kOk, FormatReal(*subtotal));
}

int SimEngine::PrintPharmacyItem(const char* id, const char* customer, double amount) {
  CallLine call(FnName(Fn::AR_print_pharmacy_item));
  call.Text(id).Text(customer).Real(amount);
  if (const auto code = Injected(Fn::AR_print_pharmacy_item)) return Answer(call, *code);
  if (!id || !customer) return Answer(call, err::kMissingArgument);
  if (!open_) return Answer(call, err::kNoOpenReceipt);
  if (open_->paymentStarted) return Answer(call, err::kPaymentStarted);
  const auto kurus = PositiveKurus(amount);
  if (!kurus) return Answer(call, err::kBadAmount);
  PrintPendingItems();
  open_->total += *kurus;
  roll_.Pair("MATRAHSIZ", Star(*kurus));
  roll_.Line(Cat({"VKN/TCKN: ", PaperRoll::FromDevice(customer)}));
  return Answer(call, err::kOk);
}

int SimEngine::PaymentItem(const char* id, const char* text, int type, double amount, int reserved,
                           int basket) {
  CallLine call(FnName(Fn::AR_payment_item));
  call.Text(id).Text(text).Int(type).Real(amount).Int(reserved).Int(basket);
  if (const auto code = Injected(Fn::AR_payment_item)) return Answer(call, *code);
  if (const auto code = Foreign(basket)) return Answer(call, *code);
  if (!id || !text) return Answer(call, err::kMissingArgument);
  if (const int check = CheckBasket(basket)) return Answer(call, check);
  if (type != kCashPayment && type != kCardPayment) return Answer(call, err::kBadPaymentType);
  const auto kurus = PositiveKurus(amount);
  if (!kurus) return Answer(call, err::kBadAmount);
  if (open_->total <= 0) return Answer(call, err::kBasketEmpty);
  const Kurus remaining = open_->total - open_->paid;
  if (remaining <= 0) return Answer(call, err::kAlreadyPaid);
  if (ItemsPending()) return Answer(call, err::kItemsNotPrinted);
  const Kurus applied = std::min(*kurus, remaining);
  (type == kCashPayment ? open_->cash : open_->card) += applied;
  open_->paid += *kurus;
  open_->paymentStarted = true;
  roll_.Pair(PaperRoll::FromDevice(text), Star(*kurus));
  return Answer(call, err::kOk);
}

void SimEngine::PrintReceiptEnd(const LastReceipt& receipt) {
  const Basket& basket = receipt.basket;
  roll_.Rule();
  roll_.Pair("TOPLAM", Star(basket.total));
  if (receipt.outcome == Outcome::Completed) {
    if (basket.paid > basket.total) roll_.Pair("PARA ÜSTÜ", Star(basket.paid - basket.total));
    roll_.Pair(Cat({"FİŞ NO: ", std::to_string(receipt.number)}),
               Cat({"Z NO: ", std::to_string(zno_)}));
  } else {
    roll_.Centered("*** FİŞ İPTAL EDİLDİ ***");
    roll_.Centered("(ödeme tamamlanmadı)");
  }
  roll_.Rule('=');
}

int SimEngine::DestroyBasket(const char* id, int basket) {
  CallLine call(FnName(Fn::AR_destroy_basket));
  call.Text(id).Int(basket);
  if (const auto code = Injected(Fn::AR_destroy_basket)) return Answer(call, *code);
  if (const auto code = Foreign(basket)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  if (const int check = CheckBasket(basket)) return Answer(call, check);
  PrintPendingItems();
  LastReceipt receipt{std::move(*open_)};
  open_.reset();
  const Basket& closed = receipt.basket;
  if (closed.total > 0 && closed.paid >= closed.total) {
    receipt.outcome = Outcome::Completed;
    receipt.number = ++receiptno_;
    ++day_.receipts;
    day_.total += closed.total;
    day_.cash += closed.cash;
    day_.card += closed.card;
  } else {
    receipt.outcome = Outcome::Unpaid;
    ++day_.cancelled;
  }
  PrintReceiptEnd(receipt);
  const bool completed = receipt.outcome == Outcome::Completed;
  last_ = std::move(receipt);
  return Answer(call, completed ? err::kOk : err::kClosedUnpaid);
}

int SimEngine::GetZNo(const char* id, int basket, int* zno) {
  CallLine call(FnName(Fn::AR_get_zno));
  call.Text(id).Int(basket).OutPointer(zno);
  if (const auto code = Injected(Fn::AR_get_zno)) return Answer(call, *code);
  if (const auto code = Foreign(basket)) return Answer(call, *code);
  if (!id || !zno) return Answer(call, err::kMissingArgument);
  if (basket < 1 || basket >= nextHandle_) return Answer(call, err::kBadHandle);
  *zno = zno_;
  return Answer(call, err::kOk, std::to_string(*zno));
}

int SimEngine::GetReceiptNo(const char* id, int basket, int* receiptno) {
  CallLine call(FnName(Fn::AR_get_receiptno));
  call.Text(id).Int(basket).OutPointer(receiptno);
  if (const auto code = Injected(Fn::AR_get_receiptno)) return Answer(call, *code);
  if (const auto code = Foreign(basket)) return Answer(call, *code);
  if (!id || !receiptno) return Answer(call, err::kMissingArgument);
  if (basket < 1 || basket >= nextHandle_) return Answer(call, err::kBadHandle);
  *receiptno = receiptno_;
  return Answer(call, err::kOk, std::to_string(*receiptno));
}

void SimEngine::VoidOpenReceipt() {
  PrintPendingItems();
  voided_.insert(open_->handle);
  open_.reset();
  ++day_.cancelled;
  roll_.Centered("*** FİŞ İPTAL EDİLDİ ***");
  if (config_.voidTakesNumber) {
    ++receiptno_;
    roll_.Pair(Cat({"İPTAL FİŞ NO: ", std::to_string(receiptno_)}), Cat({"Z NO: ", std::to_string(zno_)}));
  }
  roll_.Rule('=');
}

int SimEngine::PrintReceiptVoid(const char* id) {
  CallLine call(FnName(Fn::AR_print_receipt_void));
  call.Text(id);
  if (const auto code = Injected(Fn::AR_print_receipt_void)) return Answer(call, *code);
  if (!id) return Answer(call, err::kMissingArgument);
  if (open_) {
    VoidOpenReceipt();
    return Answer(call, err::kOk);
  }
  // A closed receipt that was never paid in full is cancelled; a completed fiscal receipt
  // stays as printed, so a void sent with no receipt open cannot undo a customer's sale.
  if (!last_ || last_->outcome != Outcome::Unpaid) return Answer(call, err::kNothingToVoid);
  roll_.Centered("*** FİŞ İPTAL EDİLDİ ***");
  roll_.Rule('=');
  voided_.insert(last_->basket.handle);
  last_->outcome = Outcome::Voided;
  return Answer(call, err::kOk);
}

}  // namespace sim
