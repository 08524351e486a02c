// The register's memory across program runs: its numbers, its day, its section table and a
// receipt left open, in a small text file that is replaced whole after every change.
//
//   nilo-sim-state 1
//   zno N / receiptno N / z_taken 0|1 / next_handle N / keypad_done N / payment_timeout N
//   day RECEIPTS CANCELLED TOTAL CASH CARD            (kuruş)
//   section I NAME VAT                                (8 lines; NAME is x + hex bytes)
//   open HANDLE PRINTED TOTAL PAID CASH CARD STARTED  (only while a receipt is open)
//   open_item DESCRIPTION QTY PRICE SECTION AMOUNT    (its items; DESCRIPTION is x + hex)
//   last OUTCOME NUMBER HANDLE PRINTED TOTAL PAID CASH CARD STARTED, last_item ...
//   roll_bytes N                                      (the roll's length when this was written)
//   end
//
// The roll is cut back to roll_bytes at the start: lines printed by a call whose state was
// never written did not happen, as on a register that lost power in the middle of a line.
#include <charconv>
#include <sstream>
#include <vector>

#include "SimEngine.h"
#include "SimFiles.h"

namespace sim {
namespace {

constexpr char kHeader[] = "nilo-sim-state 1";
constexpr char kHex[] = "0123456789ABCDEF";

std::string Hex(std::string_view bytes) {
  std::string text = "x";
  for (unsigned char c : bytes) {
    text += kHex[c >> 4];
    text += kHex[c & 15];
  }
  return text;
}

std::optional<std::string> FromHex(std::string_view text) {
  if (text.empty() || text[0] != 'x' || text.size() % 2 == 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 1; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (ec != std::errc() || end != text.data() + i + 2) return std::nullopt;
    bytes += static_cast<char>(value);
  }
  return bytes;
}

std::string Real(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

template <typename T>
bool Number(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace

std::string SimEngine::StateText() const {
  std::ostringstream out;
  out << kHeader << '\n'
      << "zno " << zno_ << '\n'
      << "receiptno " << receiptno_ << '\n'
      << "z_taken " << (zTaken_ ? 1 : 0) << '\n'
      << "next_handle " << nextHandle_ << '\n'
      << "keypad_done " << keypadDone_ << '\n'
      << "payment_timeout " << paymentTimeout_ << '\n'
      << "day " << day_.receipts << ' ' << day_.cancelled << ' ' << day_.total << ' ' << day_.cash
      << ' ' << day_.card << '\n';
  for (int i = 0; i < kTableSize; ++i) {
    out << "section " << i + 1 << ' ' << Hex(sections_[i].name) << ' ' << sections_[i].vatIndex
        << '\n';
  }
  const auto basket = [&out](const char* prefix, const Basket& b) {
    out << b.handle << ' ' << b.printedItems << ' ' << b.total << ' ' << b.paid << ' ' << b.cash
        << ' ' << b.card << ' ' << (b.paymentStarted ? 1 : 0) << '\n';
    for (const Item& item : b.items) {
      out << prefix << "_item " << Hex(item.description) << ' ' << Real(item.qty) << ' '
          << Real(item.price) << ' ' << item.section << ' ' << item.amount << '\n';
    }
  };
  if (open_) {
    out << "open ";
    basket("open", *open_);
  }
  if (last_) {
    out << "last " << static_cast<int>(last_->outcome) << ' ' << last_->number << ' ';
    basket("last", last_->basket);
  }
  out << "roll_bytes " << roll_.Size() << '\n' << "end\n";
  return out.str();
}

bool SimEngine::LoadStateText(std::string_view text) {
  int zno = zno_, receiptno = receiptno_, zTaken = 0, nextHandle = 1, timeout = paymentTimeout_;
  int keypadDone = 0;
  DayTotals day;
  auto sections = sections_;
  std::optional<Basket> open;
  std::optional<LastReceipt> last;
  long long rollBytes = -1;
  bool ended = false;

  const auto readBasket = [](const std::vector<std::string_view>& w, std::size_t at, Basket& b) {
    int started = 0;
    const bool ok = w.size() == at + 7 && Number(w[at], b.handle) &&
                    Number(w[at + 1], b.printedItems) && Number(w[at + 2], b.total) &&
                    Number(w[at + 3], b.paid) && Number(w[at + 4], b.cash) &&
                    Number(w[at + 5], b.card) && Number(w[at + 6], started);
    b.paymentStarted = started == 1;
    return ok;
  };
  const auto readItem = [](const std::vector<std::string_view>& w, Basket* b) {
    Item item;
    const auto description = w.size() == 6 ? FromHex(w[1]) : std::nullopt;
    if (!b || !description || !Number(w[2], item.qty) || !Number(w[3], item.price) ||
        !Number(w[4], item.section) || !Number(w[5], item.amount)) {
      return false;
    }
    item.description = *description;
    b->items.push_back(std::move(item));
    return true;
  };

  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  while (std::getline(in, line)) {
    const std::vector<std::string_view> w = Split(line);
    if (w.empty()) continue;
    const std::string_view key = w[0];
    bool ok = false;
    if (key == "end") {
      ended = true;
      break;
    } else if (key == "zno" && w.size() == 2) {
      ok = Number(w[1], zno);
    } else if (key == "receiptno" && w.size() == 2) {
      ok = Number(w[1], receiptno);
    } else if (key == "z_taken" && w.size() == 2) {
      ok = Number(w[1], zTaken);
    } else if (key == "next_handle" && w.size() == 2) {
      ok = Number(w[1], nextHandle);
    } else if (key == "keypad_done" && w.size() == 2) {
      ok = Number(w[1], keypadDone);
    } else if (key == "payment_timeout" && w.size() == 2) {
      ok = Number(w[1], timeout);
    } else if (key == "roll_bytes" && w.size() == 2) {
      ok = Number(w[1], rollBytes);
    } else if (key == "day" && w.size() == 6) {
      ok = Number(w[1], day.receipts) && Number(w[2], day.cancelled) && Number(w[3], day.total) &&
           Number(w[4], day.cash) && Number(w[5], day.card);
    } else if (key == "section" && w.size() == 4) {
      int index = 0, vat = 0;
      const auto name = FromHex(w[2]);
      ok = Number(w[1], index) && index >= 1 && index <= kTableSize && name && Number(w[3], vat);
      if (ok) sections[index - 1] = SectionSetting{*name, vat};
    } else if (key == "open") {
      open = Basket{};
      ok = readBasket(w, 1, *open);
    } else if (key == "last" && w.size() > 3) {
      last = LastReceipt{};
      int outcome = 0;
      ok = Number(w[1], outcome) && outcome >= 0 && outcome <= 2 && Number(w[2], last->number) &&
           readBasket(w, 3, last->basket);
      last->outcome = static_cast<Outcome>(outcome);
    } else if (key == "open_item") {
      ok = readItem(w, open ? &*open : nullptr);
    } else if (key == "last_item") {
      ok = readItem(w, last ? &last->basket : nullptr);
    }
    if (!ok) return false;
  }
  if (!ended) return false;

  zno_ = zno;
  receiptno_ = receiptno;
  zTaken_ = zTaken == 1;
  nextHandle_ = nextHandle;
  keypadDone_ = keypadDone;
  paymentTimeout_ = timeout;
  day_ = day;
  sections_ = sections;
  open_ = std::move(open);
  last_ = std::move(last);
  if (rollBytes >= 0 && !config_.rollPath.empty()) CutFile(config_.rollPath, rollBytes);
  return true;
}

void SimEngine::LoadState() {
  if (config_.statePath.empty()) return;
  // A complete `.new` beside the file is the newer one: the program ended between the two.
  for (const std::string& path : {config_.statePath + ".new", config_.statePath}) {
    const auto text = ReadWholeFile(path);
    if (text && LoadStateText(*text)) {
      journal_.Note("state read from " + QuoteText(path));
      return;
    }
  }
}

}  // namespace sim
