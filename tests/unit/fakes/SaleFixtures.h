#pragma once
// Sale files from tests/fixtures/sale, and small edits of them, for the sale road's tests.
#include <fstream>
#include <sstream>
#include <string>

inline std::string SaleFixture(const std::string& name) {
  std::ifstream in(std::string(NILO_FIXTURES_DIR) + "/sale/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// text with the first occurrence of from replaced by to.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// The bytes of an answer to a printed sale: "Yazdırma işlemi başarılı..." in Windows-1254.
inline std::string DoneFile(int zno, int receiptno) {
  return "ZNo=" + std::to_string(zno) + "\r\nFNo=" + std::to_string(receiptno) +
         "\r\nYazd\xFDrma i\xFElemi ba\xFE" "ar\xFDl\xFD...\r\n";
}
