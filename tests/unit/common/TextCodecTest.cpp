#include <gtest/gtest.h>

#include "common/Cp1254.h"
#include "common/Utf.h"

namespace {

struct CodecCase {
  const char* name;
  std::string utf8;
  std::string cp1254;
};

TEST(TextCodec, Cp1254RoundTripsTurkishLettersAndMarksTheRestWithQuestionMarks) {
  const CodecCase cases[] = {
      {"ascii", "ABC 12,50", "ABC 12,50"},
      {"turkish", "ÇÖÜçöüĞğİıŞş", "\xC7\xD6\xDC\xE7\xF6\xFC\xD0\xF0\xDD\xFD\xDE\xFE"},
      {"no-break space", "[+]\u00A0\u00A0", "[+]\xA0\xA0"},
      {"euro", "€", "\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string text = Utf8ToUtf16(c.utf8);
    EXPECT_EQ(Utf16ToCp1254(text), c.cp1254);
    EXPECT_EQ(Cp1254ToUtf16(c.cp1254), text);
  }
  EXPECT_EQ(Utf16ToCp1254(u"Ž\u4E2D😀"), "???");
}

TEST(TextCodec, Utf8DecodingReplacesBrokenSequences) {
  EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");  // overlong
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"😀");
  EXPECT_EQ(Utf16ToUtf8(u"😀ş"), "\xF0\x9F\x98\x80\xC5\x9F");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
