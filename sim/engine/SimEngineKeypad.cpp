// What a person does on the register's own keypad, between two calls of the program: lines
// a test appends to the keypad file, each done once (the count survives in the state file).
#include <charconv>
#include <cmath>

#include "SimEngine.h"
#include "SimFiles.h"

namespace sim {

void SimEngine::RunKeypad() {
  if (config_.keypadPath.empty()) return;
  const auto text = ReadWholeFile(config_.keypadPath);
  if (!text) return;
  int index = 0;
  std::size_t start = 0;
  // Only whole lines: one still being appended is done at a later call.
  for (std::size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1) {
    if (index++ < keypadDone_) continue;
    std::string_view line(text->data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++keypadDone_;
    journal_.Note("keypad: " + std::string(line));
    if (line == "z") {
      KeypadZ();
    } else if (line == "void") {
      KeypadVoid();
    } else if (line.rfind("sale ", 0) == 0) {
      KeypadSale(line.substr(5));
    } else if (!line.empty()) {
      journal_.Note("keypad: unknown key, nothing done");
    }
  }
}

void SimEngine::KeypadZ() {
  if (open_) return journal_.Note("keypad: a receipt is open, no Z report");
  CloseDay();
}

void SimEngine::KeypadVoid() {
  if (!open_) return journal_.Note("keypad: no open receipt to void");
  VoidOpenReceipt();
}

void SimEngine::KeypadSale(std::string_view amount) {
  double lira = 0;
  const auto [end, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), lira);
  if (ec != std::errc() || end != amount.data() + amount.size() || !(lira > 0) || lira > 1e9) {
    return journal_.Note("keypad: the amount is not a positive number, nothing done");
  }
  if (open_) return journal_.Note("keypad: a receipt is open, no sale rung");
  const Kurus kurus = std::llround(lira * 100);
  last_.reset();
  roll_.Rule('=');
  roll_.Centered("SİMÜLATÖR ÖKC");
  roll_.Centered("TEST AMAÇLIDIR, MALİ DEĞERİ YOKTUR");
  roll_.Pair("SATIŞ FİŞİ", "TUŞ TAKIMI");
  roll_.Rule();
  roll_.Pair("ELLE SATIŞ", Cat({"*", PaperRoll::Money(kurus)}));
  roll_.Pair("NAKİT", Cat({"*", PaperRoll::Money(kurus)}));
  roll_.Rule();
  roll_.Pair("TOPLAM", Cat({"*", PaperRoll::Money(kurus)}));
  ++receiptno_;
  roll_.Pair(Cat({"FİŞ NO: ", std::to_string(receiptno_)}), Cat({"Z NO: ", std::to_string(zno_)}));
  roll_.Rule('=');
  ++day_.receipts;
  day_.total += kurus;
  day_.cash += kurus;
}

}  // namespace sim
