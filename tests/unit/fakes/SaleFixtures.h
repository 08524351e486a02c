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
