#pragma once
// The paper the stand-in register would print, as UTF-8 text for a person to read:
// receipts, info lines, X and Z reports. Written through line by line, like the journal.
// Device texts arrive in Windows-1254 and are converted here.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "SimFiles.h"

namespace sim {

// Joins pieces of a roll line (appending, which also keeps GCC 12's -Wrestrict quiet).
std::string Cat(std::initializer_list<std::string_view> parts);

class PaperRoll {
 public:
  static constexpr int kWidth = 40;

  PaperRoll() = default;  // prints nothing
  explicit PaperRoll(const std::string& utf8Path) : file_(utf8Path) {}

  void Line(std::string_view utf8);
  void Centered(std::string_view utf8);
  // Left text and right text on one line, the right one flush with the edge.
  void Pair(std::string_view leftUtf8, std::string_view rightUtf8);
  void Rule(char c = '-');
  void Blank(int lines);
  // Bytes on the roll so far.
  long long Size() const { return file_.Size(); }

  // Windows-1254 bytes as UTF-8.
  static std::string FromDevice(std::string_view cp1254);
  // Kuruş as Turkish money text: 123456 -> "1.234,56".
  static std::string Money(std::int64_t kurus);
  // A quantity the way a receipt shows it: 2 -> "2", 0.5 -> "0,5".
  static std::string Quantity(double value);

 private:
  LineFile file_;
};

}  // namespace sim
