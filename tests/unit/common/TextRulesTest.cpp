#include <gtest/gtest.h>

#include "common/TextRules.h"

TEST(TextRules, CaseIsIgnoredForAsciiAndLatinLettersButNotForTurkishI) {
  const struct {
    std::u16string a, b;
    bool same;
  } cases[] = {
      {u"S1.XML", u"s1.xml", true},    {u"COM3", u"com3", true},  {u"Çay.xml", u"çAY.XML", true},
      {u"s1.xml", u"s1.xm", false},    {u"ı", u"I", false},       {u"i", u"İ", false},
      {u"÷", u"×", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameTextIgnoringCase(c.a, c.b), c.same);
}

TEST(TextRules, TrimRemovesBlanksAndControlCharactersAtBothEnds) {
  EXPECT_EQ(TrimBlanks(u"\t İyi günler \r\n"), u"İyi günler");
  EXPECT_EQ(TrimBlanks(u"   "), u"");
  EXPECT_EQ(TrimBlanks(u"a\u00A0"), u"a\u00A0");  // a no-break space is text
}
