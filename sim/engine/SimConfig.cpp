#include "SimConfig.h"

#include <charconv>
#include <cmath>

#include "JournalFormat.h"
#include "common/Cp1254.h"
#include "common/Utf.h"

namespace sim {
namespace {

struct DefaultSection {
  const char* utf8Name;
  int vatIndex;
};

// Rates as percentages. Slots 7 and 8 carry fractional rates so that the regional decimal
// separator shows wherever the program prints a rate.
constexpr double kDefaultVat[kTableSize] = {0, 1, 8, 10, 18, 20, 0.5, 2.5};
constexpr DefaultSection kDefaultSections[kTableSize] = {
    {"GIDA", 4},      {"EKMEK", 2},     {"TEMİZLİK", 6},    {"İÇECEK", 5},
    {"ŞARKÜTERİ", 3}, {"KIRTASİYE", 6}, {"MEYVE-SEBZE", 7}, {"DİĞER", 1},
};

// A delay is paper moving, not a hang: a minute at most.
constexpr int kLongestDelayMs = 60000;

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r";
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::optional<int> ParseInt(std::string_view s) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseRate(std::string_view s) {
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

// A table number 1..8 as written in the key, turned into an array index.
std::optional<int> TableSlot(std::string_view s) {
  const auto n = ParseInt(s);
  if (!n || *n < 1 || *n > kTableSize) return std::nullopt;
  return *n - 1;
}

class Parser {
 public:
  explicit Parser(SimConfig& config) : config_(config) {}

  // False when the line was skipped (and noted).
  bool Line(int number, std::string_view raw) {
    line_ = number;
    const std::string_view text = Trim(raw);
    if (text.empty() || text.front() == '#') return true;
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return Note("no '=' in the line");
    const std::string_view value = Trim(text.substr(eq + 1));
    const std::vector<std::string_view> key = Words(text.substr(0, eq));
    if (key.empty()) return Note("no key before '='");
    return Apply(key, value);
  }

 private:
  bool Apply(const std::vector<std::string_view>& key, std::string_view value) {
    const std::string_view name = key.front();
    const std::size_t extra = key.size() - 1;
    if (name == "result" && extra == 1) return Result(key[1], value);
    if (name == "fault" && extra == 2) return Fault(config_.faults, "fault", key[1], key[2], value);
    if (name == "lost" && extra == 2) return Fault(config_.lost, "lost", key[1], key[2], value);
    if (name == "delay" && extra == 1) return Delay(key[1], value);
    if (name == "vat" && extra == 1) return Vat(key[1], value);
    if (name == "section" && extra == 1) return Section(key[1], value);
    if (extra == 0) {
      if (name == "journal") return Path(config_.journalPath, value);
      if (name == "roll") return Path(config_.rollPath, value);
      if (name == "state") return Path(config_.statePath, value);
      if (name == "unplugged") return Path(config_.unpluggedPath, value);
      if (name == "switched_off") return Path(config_.switchedOffPath, value);
      if (name == "keypad") return Path(config_.keypadPath, value);
      if (name == "keypad_before_item") return KeypadBeforeItem(value);
      if (name == "foreign_handles") {
        int code = 0;
        if (!Int(code, name, value)) return false;
        config_.foreignHandleCode = code;
        return true;
      }
      if (name == "paired_after") return PairedAfter(value);
      if (name == "zno") return NonNegative(config_.zno, name, value);
      if (name == "receiptno") return NonNegative(config_.receiptno, name, value);
      if (name == "z_taken") return ZTaken(value);
      if (name == "void_takes_number") return VoidTakesNumber(value);
      if (name == "admin_password") return AdminPassword(value);
      if (name == "payment_timeout") return Int(config_.paymentTimeout, name, value);
      if (name == "payment_timeout_range") return TimeoutRange(value);
    }
    return Note("unknown key " + Quote(KeyText(key)));
  }

  static std::string KeyText(const std::vector<std::string_view>& key) {
    std::string text;
    for (std::string_view word : key) {
      if (!text.empty()) text += ' ';
      text += word;
    }
    return text;
  }

  std::optional<Fn> Function(std::string_view name) {
    const auto fn = FnByName(name);
    if (!fn) {
      Note("unknown function " + Quote(std::string(name)));
      return std::nullopt;
    }
    if (*fn == Fn::AR_strerror) {
      Note("AR_strerror answers texts, it cannot be given a code");
      return std::nullopt;
    }
    return fn;
  }

  bool Result(std::string_view function, std::string_view value) {
    const auto fn = Function(function);
    if (!fn) return false;
    const auto code = ParseInt(value);
    if (!code) return Bad("result");
    config_.results[*fn] = *code;
    return true;
  }

  bool Fault(std::map<std::pair<Fn, int>, int>& target, const std::string& key,
             std::string_view function, std::string_view call, std::string_view value) {
    const auto fn = Function(function);
    if (!fn) return false;
    const auto n = ParseInt(call);
    if (!n || *n < 1) return Note(key + " call number must be 1 or more");
    const auto code = ParseInt(value);
    if (!code) return Bad(key);
    target[{*fn, *n}] = *code;
    return true;
  }

  bool Delay(std::string_view function, std::string_view value) {
    const auto fn = Function(function);
    if (!fn) return false;
    const auto ms = ParseInt(value);
    if (!ms || *ms < 0 || *ms > kLongestDelayMs) return Bad("delay");
    config_.delaysMs[*fn] = *ms;
    return true;
  }

  bool Vat(std::string_view slotText, std::string_view value) {
    const auto slot = TableSlot(slotText);
    if (!slot) return Note("vat number must be 1 to 8");
    const auto rate = ParseRate(value);
    if (!rate) return Bad("vat");
    config_.vatRates[*slot] = *rate;
    return true;
  }

  bool Section(std::string_view slotText, std::string_view value) {
    const auto slot = TableSlot(slotText);
    if (!slot) return Note("section number must be 1 to 8");
    const auto semicolon = value.rfind(';');
    if (semicolon == std::string_view::npos) return Bad("section");
    const auto vatIndex = ParseInt(Trim(value.substr(semicolon + 1)));
    if (!vatIndex) return Bad("section");
    const std::u16string name = Utf8ToUtf16(Trim(value.substr(0, semicolon)));
    std::string bytes = Utf16ToCp1254(name);
    if (Cp1254ToUtf16(bytes) != name) return Note("section name outside Windows-1254");
    if (bytes.size() > kSectionNameBytes) return Note("section name longer than 32 bytes");
    config_.sections[*slot] = SectionSetting{std::move(bytes), *vatIndex};
    return true;
  }

  bool Path(std::string& target, std::string_view value) {
    target = std::string(value);
    return true;
  }

  bool PairedAfter(std::string_view value) {
    if (value == "never") {
      config_.pairedAfter.reset();
      return true;
    }
    int polls = 0;
    if (!NonNegative(polls, "paired_after", value)) return false;
    config_.pairedAfter = polls;
    return true;
  }

  bool KeypadBeforeItem(std::string_view value) {
    const auto item = ParseInt(value);
    if (!item || *item < 1) return Bad("keypad_before_item");
    config_.keypadBeforeItem = *item;
    return true;
  }

  bool ZTaken(std::string_view value) {
    if (value != "0" && value != "1") return Bad("z_taken");
    config_.zTaken = value == "1";
    return true;
  }

  bool VoidTakesNumber(std::string_view value) {
    if (value != "0" && value != "1") return Bad("void_takes_number");
    config_.voidTakesNumber = value == "1";
    return true;
  }

  // The value is a secret: a bad one is noted without being repeated.
  bool AdminPassword(std::string_view value) {
    const auto password = ParseInt(value);
    if (!password || *password < 0) return Bad("admin_password");
    config_.adminPassword = *password;
    return true;
  }

  bool TimeoutRange(std::string_view value) {
    const auto words = Words(value);
    if (words.size() != 2) return Bad("payment_timeout_range");
    const auto low = ParseInt(words[0]);
    const auto high = ParseInt(words[1]);
    if (!low || !high || *low > *high) return Bad("payment_timeout_range");
    config_.paymentTimeoutMin = *low;
    config_.paymentTimeoutMax = *high;
    return true;
  }

  bool Int(int& target, std::string_view key, std::string_view value) {
    const auto n = ParseInt(value);
    if (!n) return Bad(key);
    target = *n;
    return true;
  }

  bool NonNegative(int& target, std::string_view key, std::string_view value) {
    const auto n = ParseInt(value);
    if (!n || *n < 0) return Bad(key);
    target = *n;
    return true;
  }

  bool Bad(std::string_view key) { return Note("bad value for " + std::string(key)); }

  bool Note(const std::string& what) {
    config_.notes.push_back("config line " + std::to_string(line_) + ": " + what);
    return false;
  }

  static std::string Quote(const std::string& text) { return QuoteText(text); }

  SimConfig& config_;
  int line_ = 0;
};

}  // namespace

SimConfig::SimConfig() {
  for (int i = 0; i < kTableSize; ++i) {
    vatRates[i] = kDefaultVat[i];
    sections[i].name = Utf16ToCp1254(Utf8ToUtf16(kDefaultSections[i].utf8Name));
    sections[i].vatIndex = kDefaultSections[i].vatIndex;
  }
}

SimConfig ParseSimConfig(std::string_view utf8Text) {
  SimConfig config;
  if (utf8Text.substr(0, 3) == "\xEF\xBB\xBF") utf8Text.remove_prefix(3);
  Parser parser(config);
  int number = 0;
  std::size_t start = 0;
  while (start <= utf8Text.size()) {
    const std::size_t end = utf8Text.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? utf8Text.size() : end;
    parser.Line(++number, utf8Text.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return config;
}

}  // namespace sim
