#pragma once
// The stand-in register: its state and rules, one method per library function with the
// same arguments. Every call is written to the journal; what the register prints goes to
// the paper roll. Not thread-safe: the exported functions serialise calls.
//
// Rules in short (sim/README.md has the full list):
// - Pairing: serial interface, then device, then service; AR_is_device_paired answers 0
//   for the first `paired_after` polls, then 1 (never 1 with `paired_after = never`).
// - A receipt is a basket: begin, items, adjustments, subtotal, untaxed amount, payments,
//   destroy. Destroying a basket whose payments cover its total completes the receipt and
//   takes the next receipt number; any other close or a void leaves the number unused.
// - One Z report per day; it needs an accepted admin login just before it.
// - Injected results (config `result`, `fault`) answer before any rule: the call changes
//   nothing and writes nothing through its out-pointers. A `lost` answer comes after the
//   call took effect. While the `unplugged` file exists every call answers -5 and changes
//   nothing. `delay` makes a call take that long after it took effect.
// - With a `state` file the register's numbers, day, section table and open receipt outlive
//   the program: written through after every call that changes them, read back at the start.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Journal.h"
#include "JournalFormat.h"
#include "PaperRoll.h"
#include "SimConfig.h"
#include "device/ArApi.h"

namespace sim {

class SimEngine {
 public:
  SimEngine();  // defaults; no journal, no roll
  explicit SimEngine(SimConfig config);
  SimEngine(const SimEngine&) = delete;
  SimEngine& operator=(const SimEngine&) = delete;

  // Starts over as a new register with this configuration (files are reopened).
  void Reset(SimConfig config);
  const SimConfig& Config() const { return config_; }

  int ConfigAddSerialInterface(const char* port);
  int ConfigAddDevice(const char* id);
  int StartService();
  int IsDevicePaired(const char* id);
  int ConfigRemoveDevice(const char* id);
  int GetVatRate(const char* id, int index, double* rate);
  int GetSectionEntry(const char* id, int index, SectionEntry* entry);
  int SetPaymentTimeout(int seconds);
  int GetPaymentTimeout();
  int SetSectionTable(const char* id, const char* name, int section, double factor, int vatIndex,
                      int zero1, int zero2);
  int LoginAdmin(const char* id, int password);
  int PrintDailyXReport(const char* id);
  int PrintDailyZReport(const char* id);
  int BeginSaleReceipt(const char* id);
  int BillInfoReceipt(const char* id, const char* customer, const char* series, int number);
  int EBillInfoReceipt(const char* id, const char* customer, int kind);
  int EArchiveInfoReceipt(const char* id, const char* customer, int kind);
  int PrintInfoLines(const char* id, int style, int align, const char* text);
  int FeedPrinterPaper(const char* id, int lines);
  int AddItemToBasket(const char* id, int basket, TReceiptItem* item);
  int PrintReceiptProductItems(const char* id, int basket);
  int ReceiptAdjustment(const char* id, const char* text, int kind, int mode, double amount,
                        int basket);
  int ReceiptSubtotal(const char* id, int basket, double* subtotal);
  int PrintPharmacyItem(const char* id, const char* customer, double amount);
  int PaymentItem(const char* id, const char* text, int type, double amount, int reserved,
                  int basket);
  int DestroyBasket(const char* id, int basket);
  int GetZNo(const char* id, int basket, int* zno);
  int GetReceiptNo(const char* id, int basket, int* receiptno);
  int PrintReceiptVoid(const char* id);
  const char* StrError(int code);

 private:
  using Kurus = std::int64_t;

  struct Item {
    std::string description;  // device bytes
    double qty = 0;
    double price = 0;
    int section = 0;
    Kurus amount = 0;
  };

  enum class Outcome { Completed, Unpaid, Voided };

  struct Basket {
    int handle = 0;
    std::vector<Item> items;
    std::size_t printedItems = 0;
    Kurus total = 0;
    Kurus paid = 0;
    Kurus cash = 0;  // the part of the total paid by type 1
    Kurus card = 0;  // the part of the total paid by type 3
    bool paymentStarted = false;
  };

  // The receipt closed last, which a void may still cancel.
  struct LastReceipt {
    Basket basket;
    Outcome outcome = Outcome::Unpaid;
    int number = 0;  // its receipt number when completed
  };

  struct DayTotals {
    int receipts = 0;
    int cancelled = 0;
    Kurus total = 0;
    Kurus cash = 0;
    Kurus card = 0;
  };

  enum class Login { None, Accepted, Refused };

  // Counts the call; the injected answer for it, if the configuration has one.
  std::optional<int> Injected(Fn fn);
  // After the call took effect: the state written through, then the call's delay.
  void Settle();
  // The state file's text, and reading one back (false: incomplete or not a state file).
  std::string StateText() const;
  bool LoadStateText(std::string_view text);
  void LoadState();
  int Answer(const CallLine& call, int result);
  int Answer(const CallLine& call, int result, std::string_view out);

  // The code for a basket handle of an earlier run, when the register refuses those.
  std::optional<int> Foreign(int handle) const;
  // Does the keypad lines appended since the last call (SimEngineKeypad.cpp).
  void RunKeypad();
  void KeypadZ();
  void KeypadVoid();
  void KeypadSale(std::string_view amount);
  void VoidOpenReceipt();

  // 0 when `handle` is the open receipt, else the error a basket call answers.
  int CheckBasket(int handle) const;
  bool ItemsPending() const;
  void PrintPendingItems();
  void PrintReceiptEnd(const LastReceipt& receipt);
  void PrintDayReport(const char* title, bool zReport);
  // The Z report, from the program or the keypad: printed, and the next day begins.
  void CloseDay();

  SimConfig config_;
  Fn current_ = Fn::AR_strerror;
  std::optional<int> lost_;  // the answer the current call gives instead of its own
  std::string savedState_;
  Journal journal_;
  PaperRoll roll_;
  std::array<int, kFnCount> calls_{};

  std::vector<std::string> ports_;
  std::vector<std::string> devices_;
  bool serviceStarted_ = false;
  int polls_ = 0;

  std::array<double, kTableSize> vatRates_{};
  std::array<SectionSetting, kTableSize> sections_{};
  int paymentTimeout_ = 0;

  int zno_ = 0;
  int receiptno_ = 0;
  bool zTaken_ = false;
  Login login_ = Login::None;
  DayTotals day_;

  int nextHandle_ = 1;
  int firstHandle_ = 1;  // the first handle issued since the library was loaded
  int keypadDone_ = 0;   // keypad lines done, over every run
  std::optional<Basket> open_;
  std::optional<LastReceipt> last_;
  std::set<int> voided_;
};

}  // namespace sim
