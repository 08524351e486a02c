#include "posix/LibXmlDom.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Utf.h"

namespace {

// "<?xml version='1.0' encoding='IBM037'?>" then a document type declaration, in EBCDIC:
// the prolog scan cannot read it, so the parser itself must stop at the declaration.
std::string Ebcdic(std::string_view ascii) {
  std::string bytes;
  for (char c : ascii) {
    static const std::string_view from = "<?xml version='1.0' encoding=\"IBM037\"!DOCTYPE[]>ENTITabcdefghijklmnopqrstuvwxyz&;/ ";
    static const std::string_view to =
        "\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7D\xF1\x4B\xF0\x7D\x40\x85\x95\x83\x96\x84\x89\x95\x87"
        "\x7E\x7F\xC9\xC2\xD4\xF0\xF3\xF7\x7F\x5A\xC4\xD6\xC3\xE3\xE8\xD7\xC5\xBA\xBB\x6E\xC5\xD5\xE3\xC9\xE3\x81\x82\x83"
        "\x84\x85\x86\x87\x88\x89\x91\x92\x93\x94\x95\x96\x97\x98\x99\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\x50\x5E\x61\x40";
    bytes += to[from.find(c)];
  }
  return bytes;
}

TEST(LibXmlDom, ParserRefusesADocumentTypeTheScanCannotSee) {
  const LibXmlDom dom;
  const std::string plain = Ebcdic("<?xml version='1.0' encoding=\"IBM037\"?><satis>abc</satis>");
  const std::string declared =
      Ebcdic("<?xml version='1.0' encoding=\"IBM037\"?><!DOCTYPE satis [<!ENTITY e 'x'>]><satis>&e;</satis>");
  ASSERT_FALSE(xmldom::DeclaresDocumentType(declared));
  const XmlLoadResult loaded = dom.Parse(plain);
  ASSERT_NE(loaded.document, nullptr) << Utf16ToUtf8(loaded.error);
  EXPECT_EQ(loaded.document->Count(u"/satis"), 1);
  EXPECT_EQ(dom.Parse(declared).document, nullptr);
}

TEST(LibXmlDom, WindowsPathsAreReadWithSlashes) {
  std::u16string path = Utf8ToUtf16(NILO_FIXTURES_DIR "\\sale\\example.xml");
  EXPECT_NE(LibXmlDom().Load(path).document, nullptr);
}

}  // namespace
