#include "common/TextLines.h"

#include <gtest/gtest.h>

#include "common/Utf.h"
#include "fakes/MemoryFileSystem.h"
#include "posix/Cp1254CodePage.h"

namespace {

const Cp1254CodePage kAnsi;

std::vector<std::u16string> Lines(std::string_view bytes) {
  TextLines lines;
  lines.ReadBytes(bytes, kAnsi);
  return lines.Lines();
}

TEST(TextLines, SplitsAtEveryKindOfLineBreakWithoutAnExtraLineAtTheEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {u"a"}},
      {"a\r\n", {u"a"}},
      {"a\r\n\r\n", {u"a", u""}},
      {"\r\n", {u""}},
      {"a\rb\r", {u"a", u"b"}},
      {"a\nb\n", {u"a", u"b"}},
      {"a\n\rb", {u"a", u"", u"b"}},
      {"a\r\r\nb", {u"a", u"", u"b"}},
      {"\n\n", {u"", u""}},
      {" a \tb ", {u" a \tb "}},
      {std::string("a\0b\nc", 5), {std::u16string(u"a\0b", 3), u"c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(Lines(c.bytes), c.lines);
  }
}

TEST(TextLines, KeepsTheEncodingItWasReadWithAndWritesCrLfAfterEveryLine) {
  struct Case {
    const char* name;
    std::string read;
    TextEncoding encoding;
    std::vector<std::u16string> lines;
    std::string written;
  };
  const Case cases[] = {
      {"ansi", "\xDE" "eker\nx", TextEncoding::Ansi, {u"Şeker", u"x"},
       "\xDE" "eker\r\nx\r\n"},
      {"utf-8 without a mark is ansi", "\xC3\xA7", TextEncoding::Ansi, {u"Ã§"},
       "\xC3\xA7\r\n"},
      {"utf-8", "\xEF\xBB\xBF\xC5\x9E" "a\rb", TextEncoding::Utf8, {u"Şa", u"b"},
       "\xEF\xBB\xBF\xC5\x9E" "a\r\nb\r\n"},
      {"utf-16 le", std::string("\xFF\xFE\x5E\x01\x0A\x00\x41\x00", 8), TextEncoding::Utf16Le,
       {u"Ş", u"A"}, std::string("\xFF\xFE\x5E\x01\x0D\x00\x0A\x00\x41\x00\x0D\x00\x0A\x00", 14)},
      {"utf-16 be", std::string("\xFE\xFF\x01\x5E\x00\x0D", 6), TextEncoding::Utf16Be, {u"Ş"},
       std::string("\xFE\xFF\x01\x5E\x00\x0D\x00\x0A", 8)},
      {"utf-16 keeps characters outside the ansi code page",
       std::string("\xFF\xFE\xA9\x03", 4), TextEncoding::Utf16Le, {u"Ω"},
       std::string("\xFF\xFE\xA9\x03\x0D\x00\x0A\x00", 8)},
      {"only a mark", "\xEF\xBB\xBF", TextEncoding::Utf8, {}, "\xEF\xBB\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextLines lines;
    lines.ReadBytes(c.read, kAnsi);
    EXPECT_EQ(lines.Encoding(), c.encoding);
    EXPECT_EQ(lines.Lines(), c.lines);
    EXPECT_EQ(lines.ToBytes(kAnsi), c.written);
  }
}

TEST(TextLines, AStrayByteAtTheEndOfUtf16IsMarkedNotDropped) {
  EXPECT_EQ(Lines(std::string("\xFF\xFE\x41\x00\x42", 5)),
            std::vector<std::u16string>{u"A\uFFFD"});
}

TEST(TextLines, ANewListIsAnsiAndClearingKeepsTheEncodingForTheNextWrite) {
  TextLines fresh{u"Ödeme", u"Ω"};
  EXPECT_EQ(fresh.ToBytes(kAnsi), "\xD6" "deme\r\n?\r\n");

  TextLines lines;
  lines.ReadBytes("\xEF\xBB\xBFold", kAnsi);
  lines.Clear();
  lines.Add(u"ğ");
  EXPECT_EQ(lines.ToBytes(kAnsi), "\xEF\xBB\xBF\xC4\x9F\r\n");

  lines.ReadBytes("plain", kAnsi);  // a later ANSI read forgets the mark
  EXPECT_EQ(lines.ToBytes(kAnsi), "plain\r\n");
}

TEST(TextLines, FindsAndRemovesTheFirstEqualLine) {
  TextLines lines{u"a.xml", u"b.xml", u"a.xml"};
  EXPECT_EQ(lines.IndexOf(u"b.xml"), 1);
  EXPECT_EQ(lines.IndexOf(u"A.XML"), -1);
  EXPECT_TRUE(lines.Remove(u"a.xml"));
  EXPECT_EQ(lines.Lines(), (std::vector<std::u16string>{u"b.xml", u"a.xml"}));
  EXPECT_FALSE(lines.Remove(u"c.xml"));
}

TEST(TextLines, LoadAndSaveGoThroughTheFileSystemAndReportFailures) {
  MemoryFileSystem fs;
  TextLines lines{u"kept"};
  EXPECT_FALSE(LoadTextLines(fs, u"C:\\d\\missing.txt", kAnsi, lines));
  EXPECT_EQ(lines.Lines(), std::vector<std::u16string>{u"kept"});

  fs.Put(u"C:\\d\\locked.txt", "x");
  fs.SetUnreadable(u"C:\\d\\locked.txt");
  EXPECT_FALSE(LoadTextLines(fs, u"C:\\d\\locked.txt", kAnsi, lines));
  EXPECT_EQ(lines.Lines(), std::vector<std::u16string>{u"kept"});

  fs.Put(u"C:\\d\\a.txt", std::string("\xFF\xFE\x31\x00", 4));
  ASSERT_TRUE(LoadTextLines(fs, u"C:\\d\\a.txt", kAnsi, lines));
  lines.Add(u"2");
  ASSERT_TRUE(SaveTextLines(fs, u"C:\\d\\b.txt", kAnsi, lines));
  EXPECT_EQ(fs.Get(u"C:\\d\\b.txt"),
            std::string("\xFF\xFE\x31\x00\x0D\x00\x0A\x00\x32\x00\x0D\x00\x0A\x00", 14));

  fs.SetUnwritable(u"C:\\d\\c.txt");
  EXPECT_FALSE(SaveTextLines(fs, u"C:\\d\\c.txt", kAnsi, lines));
}

}  // namespace
