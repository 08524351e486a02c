#include "port/CodePageFlags.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The code pages whose conversions Windows documents as taking dwFlags 0 and no default
// character (UTF-8 and GB18030 also the error flag), as WideCharToMultiByte's and
// MultiByteToWideChar's pages list them, with HZ-GB2312 (52936), which refuses them as well.
std::set<std::uint32_t> StrictCodePages() {
  std::set<std::uint32_t> pages = {42, 50220, 50221, 50222, 50225, 50227, 50229, 52936, 54936, 65000, kCodePageUtf8};
  for (std::uint32_t page = 57002; page <= 57011; ++page) pages.insert(page);  // ISCII
  return pages;
}

// What Windows accepts for a strict code page; every other code page takes any flags.
bool WindowsTakesToAnsi(std::uint32_t codePage, const CodePageFlags& f) {
  if (!StrictCodePages().count(codePage)) return true;
  const bool errorFlagAllowed = codePage == kCodePageUtf8 || codePage == 54936;
  return !f.defaultChar && (f.toAnsi == 0 || (errorFlagAllowed && f.toAnsi == kWcErrInvalidChars));
}

void ExpectFlags(std::uint32_t codePage, const CodePageFlags& expected) {
  SCOPED_TRACE(codePage);
  const CodePageFlags f = FlagsForCodePage(codePage);
  EXPECT_EQ(f.toAnsi, expected.toAnsi);
  EXPECT_EQ(f.defaultChar, expected.defaultChar);
  EXPECT_EQ(f.fromAnsi, expected.fromAnsi);
  EXPECT_TRUE(WindowsTakesToAnsi(codePage, f));
  // A broken byte sequence becomes U+FFFD instead of refusing the whole file.
  EXPECT_EQ(f.fromAnsi & kMbErrInvalidChars, 0u);
}

// Every strict code page gets no flags: a case dropped from the function fails here.
TEST(CodePageFlags, EveryStrictCodePageGetsNoFlags) {
  for (std::uint32_t codePage : StrictCodePages()) ExpectFlags(codePage, {0, false, 0});
}

// Ordinary code pages keep the flags that stop look-alike characters, "?" for a missing
// character; the numbers just outside the ISCII range among them, so the range cannot grow.
TEST(CodePageFlags, OrdinaryCodePagesGetNoBestFitAndAQuestionMark) {
  const CodePageFlags ordinary{kWcNoBestFitChars, true, 0};
  for (std::uint32_t codePage : {1254u, 1252u, 1250u, 1251u, 437u, 850u, 857u, 932u, 936u, 949u, 950u, 28599u,
                                 20866u, 51932u, 51949u, 57001u, 57012u})
    ExpectFlags(codePage, ordinary);
}

}  // namespace
