// The XML backend contract on MSXML. COM is initialised here, as the program does at start.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/Utf.h"
#include "win32/MsXmlDom.h"

// The program's choice of class, or the one class NILO_MSXML_PROGID names.
const MsXmlDom& ContractMsXml() {
  static const MsXmlDom dom = [] {
    const char* forced = std::getenv("NILO_MSXML_PROGID");
    if (forced == nullptr) return MsXmlDom();
    return MsXmlDom({std::wstring(forced, forced + std::strlen(forced))});
  }();
  return dom;
}

const XmlDom& ContractDom() { return ContractMsXml(); }

std::u16string FixturePath(std::string_view name) {
  const char* overridden = std::getenv("NILO_FIXTURES_DIR");
  const std::string folder = overridden != nullptr ? overridden : NILO_FIXTURES_DIR;
  return Utf8ToUtf16(folder + "/sale/" + std::string(name));
}

#include "tests/xml_contract/SaleFileContract.inc"

// MSXML 6 where it is installed, the older class where it is not.
TEST(MsXmlClass, VersionSixIsTakenWhereInstalled) {
  ASSERT_TRUE(ContractMsXml().Parse("<satis/>").document);
  CLSID clsid{};
  const bool six = SUCCEEDED(CLSIDFromProgID(kMsXml6ProgId, &clsid));
  const char* forced = std::getenv("NILO_MSXML_PROGID");
  const std::wstring expected = forced != nullptr ? std::wstring(forced, forced + std::strlen(forced))
                                : six             ? kMsXml6ProgId
                                                  : kMsXmlDomProgId;
  EXPECT_EQ(ContractMsXml().ClassInUse(), expected);
  std::printf("MSXML class: %ls\n", ContractMsXml().ClassInUse().c_str());
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  const int result = RUN_ALL_TESTS();
  CoUninitialize();
  return result;
}
