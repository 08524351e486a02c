#pragma once
// Settings of the stand-in register, read from a UTF-8 text: one `key = value` per line,
// `#` starts a comment line, unknown keys and bad values are skipped and noted.
// The keys are listed in sim/README.md.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SimFunctions.h"

namespace sim {

inline constexpr int kTableSize = 8;
inline constexpr std::size_t kSectionNameBytes = 32;

struct SectionSetting {
  std::string name;  // Windows-1254 bytes, at most 32
  int vatIndex = 1;
};

struct SimConfig {
  std::string journalPath;             // UTF-8; empty: no journal
  std::string rollPath;                // UTF-8; empty: no paper roll
  std::optional<int> pairedAfter = 0;  // polls answering 0 before the first 1; none: never paired
  std::map<Fn, int> results;           // every call of the function answers the code
  std::map<std::pair<Fn, int>, int> faults;  // (function, n-th call from 1) answers the code
  // (function, n-th call from 1): the call takes effect, then answers the code (answer lost)
  std::map<std::pair<Fn, int>, int> lost;
  std::map<Fn, int> delaysMs;  // every call of the function takes this long
  std::string statePath;       // UTF-8; empty: the register forgets everything when the program ends
  std::string unpluggedPath;   // UTF-8; while this file exists every call answers "no answer"
  std::string switchedOffPath; // UTF-8; while this file exists the register never says paired
  // A register that does not know the baskets of an earlier run: every call taking a basket
  // handle not issued since the library was loaded answers this code.
  std::optional<int> foreignHandleCode;
  // UTF-8; lines appended to this file are done by the register before its next call, as if
  // typed on its keypad: "z", "void", "sale AMOUNT".
  std::string keypadPath;
  // The keypad lines are done only just before the register takes this item of a receipt
  // (counted from 1), not before every call: a person ringing between two items, at a point
  // that does not depend on how fast the program is. None: before every call.
  std::optional<int> keypadBeforeItem;
  std::array<double, kTableSize> vatRates{};
  std::array<SectionSetting, kTableSize> sections{};
  int zno = 1;        // Z number of the current day, printed on its receipts and its Z report
  int receiptno = 0;  // number of the last completed receipt of the day
  bool zTaken = false;
  // Some registers give a voided receipt the next receipt number, as if it had completed.
  bool voidTakesNumber = false;
  std::optional<int> adminPassword;  // none: every admin login is accepted
  int paymentTimeout = 120;
  int paymentTimeoutMin = 30;
  int paymentTimeoutMax = 900;
  std::vector<std::string> notes;  // what the parser skipped, for the journal; never a value

  SimConfig();  // the defaults: a small Turkish shop
};

SimConfig ParseSimConfig(std::string_view utf8Text);

}  // namespace sim
