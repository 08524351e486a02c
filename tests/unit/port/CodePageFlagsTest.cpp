#include "port/CodePageFlags.h"

#include <gtest/gtest.h>

namespace {

// What Windows accepts: for UTF-8 (and the ISO-2022, ISCII, UTF-7, GB18030 families) only the
// error flag and no default character; a call with anything else fails with
// ERROR_INVALID_FLAGS or ERROR_INVALID_PARAMETER, and the text comes out empty.
bool WindowsTakesToAnsi(std::uint32_t codePage, const CodePageFlags& f) {
  const bool utf8 = codePage == kCodePageUtf8 || codePage == 54936;
  const bool strict = utf8 || codePage == 42 || codePage == 65000 || (codePage >= 50220 && codePage <= 50229) ||
                      codePage == 52936 || (codePage >= 57002 && codePage <= 57011);
  if (!strict) return true;
  return !f.defaultChar && (f.toAnsi == 0 || (utf8 && f.toAnsi == kWcErrInvalidChars));
}

TEST(CodePageFlags, EachCodePageGetsOnlyFlagsWindowsTakes) {
  struct Case {
    std::uint32_t codePage;
    CodePageFlags expected;
  };
  const Case cases[] = {
      {1254, {kWcNoBestFitChars, true, 0}},  // Turkish: "?" for a missing character, no look-alikes
      {1252, {kWcNoBestFitChars, true, 0}},
      {932, {kWcNoBestFitChars, true, 0}},  // double-byte code pages take them too
      {kCodePageUtf8, {0, false, 0}},       // the "Unicode UTF-8" system setting
      {54936, {0, false, 0}},
      {50220, {0, false, 0}},
      {57004, {0, false, 0}},
      {42, {0, false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    const CodePageFlags f = FlagsForCodePage(c.codePage);
    EXPECT_EQ(f.toAnsi, c.expected.toAnsi);
    EXPECT_EQ(f.defaultChar, c.expected.defaultChar);
    EXPECT_EQ(f.fromAnsi, c.expected.fromAnsi);
    EXPECT_TRUE(WindowsTakesToAnsi(c.codePage, f));
    // A broken byte sequence becomes U+FFFD instead of refusing the whole file.
    EXPECT_EQ(f.fromAnsi & kMbErrInvalidChars, 0u);
  }
}

}  // namespace
