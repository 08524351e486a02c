#include "port/XmlDom.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Utf.h"

namespace {

std::string Utf16Le(std::u16string_view text, bool bom) {
  std::string bytes = bom ? "\xFF\xFE" : "";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::string Utf16Be(std::u16string_view text, bool bom = true) {
  std::string bytes = bom ? "\xFE\xFF" : "";
  for (char16_t c : text) {
    bytes += static_cast<char>(c >> 8);
    bytes += static_cast<char>(c & 0xFF);
  }
  return bytes;
}

std::string Utf32Le(std::string_view ascii) {
  std::string bytes;
  for (char c : ascii) bytes += std::string(1, c) + std::string(3, '\0');
  return bytes;
}

TEST(XmlDom, DocumentTypeDeclarationIsFoundInThePrologOfEveryEncoding) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string bytes;
    bool declares;
  } cases[] = {
      {"plain", "<?xml version=\"1.0\"?>\n<satis/>", false},
      {"no declaration", "<satis/>", false},
      {"doctype", "<!DOCTYPE satis><satis/>", true},
      {"after declaration, comment and PI",
       "<?xml version=\"1.0\"?>\n<!-- a -->\n<?pi x?>\r\n\t<!DOCTYPE satis [<!ENTITY e \"x\">]><satis/>", true},
      {"lower case", "<!doctype satis><satis/>", true},
      {"other markup before the root", "<![CDATA[x]]><satis/>", true},
      {"inside a prolog comment", "<!-- <!DOCTYPE satis> --><satis/>", false},
      {"comment holding ?>", "<!-- ?> --><!DOCTYPE satis><satis/>", true},
      {"inside the document", "<satis><![CDATA[<!DOCTYPE satis>]]></satis>", false},
      {"utf-8 mark", "\xEF\xBB\xBF<!DOCTYPE satis><satis/>", true},
      {"utf-16le mark", Utf16Le(u"<?xml version=\"1.0\"?><!DOCTYPE satis><satis/>", true), true},
      {"utf-16le without mark", Utf16Le(u"<?xml version=\"1.0\"?><!DOCTYPE satis><satis/>", false), true},
      {"utf-16le plain", Utf16Le(u"<?xml version=\"1.0\"?><satis/>", true), false},
      {"utf-16be mark", Utf16Be(u"<!DOCTYPE satis><satis/>"), true},
      {"utf-16le without mark or declaration", Utf16Le(u"<!DOCTYPE satis><satis/>", false), true},
      {"utf-16be without mark or declaration", Utf16Be(u"<!DOCTYPE satis><satis/>", false), true},
      {"utf-16be without mark after a comment", Utf16Be(u"<!-- a --><!DOCTYPE satis><satis/>", false), true},
      {"utf-16le without mark, plain", Utf16Le(u"<satis/>", false), false},
      {"utf-32le", Utf32Le("<!DOCTYPE satis><satis/>"), true},
      {"utf-32le mark", "\xFF\xFE\0\0"s + Utf32Le("<!DOCTYPE satis><satis/>"), true},
      {"unterminated comment", "<!-- <!DOCTYPE satis>", false},
      {"unterminated declaration", "<?xml ", false},
      {"empty", "", false},
      {"one byte", "<", false},
      {"text", "satis", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(xmldom::DeclaresDocumentType(c.bytes), c.declares);
  }
}

TEST(XmlDom, NamesAndPathsAreTheOnlySelectionsAccepted) {
  const struct {
    const char* text;
    bool name;
  } names[] = {
      {"satis", true},  {"Satır_Iskonto_Tutar", true}, {"_a-b.c9", true}, {"Ğ", true},
      {"", false},      {"9a", false},                 {"-a", false},     {"a b", false},
      {"a:b", false},   {"a[1]", false},               {"*", false},      {"a/b", false},
      {"a\u00A0", false}, {"a'", false},               {"..", false},     {"a|b", false},
  };
  for (const auto& c : names) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(xmldom::IsName(Utf8ToUtf16(c.text)), c.name);
  }
  EXPECT_FALSE(xmldom::IsName(std::u16string(1, char16_t(0xD800))));
  EXPECT_TRUE(xmldom::IsName(u"a\U00010000"));

  using Names = std::vector<std::u16string_view>;
  EXPECT_EQ(xmldom::SplitPath(u"/satis/satirlar/satir"), (Names{u"satis", u"satirlar", u"satir"}));
  EXPECT_EQ(xmldom::SplitPath(u"/satis"), (Names{u"satis"}));
  for (const char16_t* bad : {u"", u"/", u"satis", u"/satis/", u"//satis", u"/satis//a", u"/satis/a[1]"}) {
    EXPECT_EQ(xmldom::SplitPath(bad), std::nullopt) << Utf16ToUtf8(bad);
  }
}

TEST(XmlDom, TrimRemovesXmlWhiteSpaceOnly) {
  EXPECT_EQ(xmldom::TrimXmlSpace(u" \t\r\n a b \n"), u"a b");
  EXPECT_EQ(xmldom::TrimXmlSpace(u"\u00A0a\u00A0"), u"\u00A0a\u00A0");
  EXPECT_EQ(xmldom::TrimXmlSpace(u" \n "), u"");
}

}  // namespace
