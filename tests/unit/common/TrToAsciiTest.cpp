#include "common/TrToAscii.h"

#include <gtest/gtest.h>

namespace {

TEST(TrToAscii, FoldsOnlyTheTwelveTurkishLettersAndKeepsTheLength) {
  struct Case {
    std::u16string in, out;
  };
  const Case cases[] = {
      {u"ÇÖÜçöüĞğİıŞş", u"COUcouGgIiSs"},
      {u"İSTANBUL ığdır şekeri", u"ISTANBUL igdir sekeri"},
      {u"", u""},
      // Letters of other languages and symbols are the register's problem, not folded here.
      {u"Ââ Îî Ûû é ß € \u00A0x", u"Ââ Îî Ûû é ß € \u00A0x"},
      {u"Süt 1,5 L %18", u"Sut 1,5 L %18"},
  };
  for (const auto& c : cases) {
    const std::u16string folded = TrToAscii(c.in);
    EXPECT_EQ(folded, c.out);
    EXPECT_EQ(folded.size(), c.in.size());
  }
}

}  // namespace
