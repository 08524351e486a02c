// The XML backend contract on libxml2.
#include <string>
#include <string_view>

#include "common/Utf.h"
#include "posix/LibXmlDom.h"

const XmlDom& ContractDom() {
  static const LibXmlDom dom;
  return dom;
}

std::u16string FixturePath(std::string_view name) {
  return Utf8ToUtf16(std::string(NILO_FIXTURES_DIR) + "/sale/" + std::string(name));
}

#include "tests/xml_contract/SaleFileContract.inc"
