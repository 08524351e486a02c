// The XML backend contract on MSXML. COM is initialised here, as the program does at start.
#include <windows.h>
#include <objbase.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/Utf.h"
#include "win32/MsXmlDom.h"

const XmlDom& ContractDom() {
  static const MsXmlDom dom;
  return dom;
}

std::u16string FixturePath(std::string_view name) {
  const char* overridden = std::getenv("NILO_FIXTURES_DIR");
  const std::string folder = overridden != nullptr ? overridden : NILO_FIXTURES_DIR;
  return Utf8ToUtf16(folder + "/sale/" + std::string(name));
}

#include "tests/xml_contract/SaleFileContract.inc"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  const int result = RUN_ALL_TESTS();
  CoUninitialize();
  return result;
}
