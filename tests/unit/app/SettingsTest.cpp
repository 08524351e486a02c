#include "app/settings/Settings.h"

#include <gtest/gtest.h>

#include "common/Utf.h"
#include "fakes/FakeCodePage.h"
#include "fakes/MemoryFileSystem.h"
#include "posix/Cp1254CodePage.h"

namespace {

const Cp1254CodePage kAnsi;
const std::u16string kPath = u"C:\\Kasa\\Sync\\PC.kasa\\NiloOKC.ini";

void ExpectSettings(const Settings& actual, const Settings& expected) {
  EXPECT_EQ(actual.ComPort, expected.ComPort);
  EXPECT_EQ(actual.DeviceId, expected.DeviceId);
  EXPECT_EQ(actual.ShowMessages, expected.ShowMessages);
  EXPECT_EQ(actual.PaymentTimeout, expected.PaymentTimeout);
  EXPECT_EQ(actual.ReceiptMethod, expected.ReceiptMethod);
  EXPECT_EQ(actual.FooterNote, expected.FooterNote);
}

Settings Make(std::u16string port, std::u16string id, std::u16string show, std::int32_t timeout,
              std::uint8_t method, std::u16string footer) {
  return {std::move(port), std::move(id), std::move(show), timeout, method, std::move(footer)};
}

// A double-byte code page in miniature: ASCII stays, every other character takes two bytes
// (0x81 and its low byte); a lone lead byte reads back as '?'.
class TwoByteCodePage : public CodePage {
 public:
  std::optional<std::string> ToAnsi(std::u16string_view text) const override {
    std::string out;
    for (char16_t c : text) {
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else {
        out += {'\x81', static_cast<char>(c & 0xFF)};
      }
    }
    return out;
  }
  std::optional<std::u16string> FromAnsi(std::string_view bytes) const override {
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\x81') {
        out.push_back(static_cast<char16_t>(bytes[i]));
      } else if (i + 1 < bytes.size()) {
        out.push_back(static_cast<char16_t>(0x100 | static_cast<unsigned char>(bytes[++i])));
      } else {
        out.push_back(u'?');
      }
    }
    return out;
  }
};

TEST(Settings, LoadTakesAllSixValuesOrAllSixDefaults) {
  const Settings defaults;
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    Settings expected;
    bool unread = false;  // counts as a file that could not be read
  };
  const Case cases[] = {
      {"no file", std::nullopt, defaults},
      {"six lines", "3\r\nABC123\r\n0\r\n300\r\n1\r\nTe\xFE" "ekk\xFC" "rler\r\n",
       Make(u"3", u"ABC123", u"0", 300, 1, u"Teşekkürler")},
      // Cut short by a power cut: never a file of defaults.
      {"five lines lose the port and id too", "3\r\nABC123\r\n0\r\n300\r\n1\r\n", defaults, true},
      {"empty file", "", defaults, true},
      {"filled with NUL bytes", std::string(40, '\0'), defaults, true},
      {"cut in the sixth line keeps its start", "3\r\nX\r\n0\r\n300\r\n1\r\nTe",
       Make(u"3", u"X", u"0", 300, 1, u"Te")},
      {"short time-out kept as read", "3\r\nX\r\n1\r\n30\r\n0\r\n\r\n",
       Make(u"3", u"X", u"1", 30, 0, u"")},
      {"layout 256 keeps the low bits", "\r\n\r\n1\r\n120\r\n256\r\n\r\n",
       Make(u"", u"", u"1", 120, 0, u"")},
      {"layout -1", "\r\n\r\n1\r\n120\r\n-1\r\n\r\n", Make(u"", u"", u"1", 120, 255, u"")},
      {"layout 2", "\r\n\r\n1\r\n120\r\n2\r\n\r\n", Make(u"", u"", u"1", 120, 2, u"")},
      {"time-out not a number", "3\r\nX\r\n0\r\nabc\r\n1\r\nnot\r\n", defaults},
      {"time-out empty", "3\r\nX\r\n0\r\n\r\n1\r\nnot\r\n", defaults},
      {"time-out with a trailing blank", "3\r\nX\r\n0\r\n300 \r\n1\r\nnot\r\n", defaults},
      {"layout not a number", "3\r\nX\r\n0\r\n300\r\n1.0\r\nnot\r\n", defaults},
      {"values are not trimmed", "3\r\nX \r\n 1\r\n  300\r\n 1\r\n  n  \r\n",
       Make(u"3", u"X ", u" 1", 300, 1, u"  n  ")},
      // The port and the id as the window would take them, or the file is not taken.
      {"port of three digits", "255\r\nKR5807491359\r\n1\r\n120\r\n0\r\n\r\n",
       Make(u"255", u"KR5807491359", u"1", 120, 0, u"")},
      {"port and id not set yet", "\r\n\r\n1\r\n120\r\n0\r\n\r\n", Make(u"", u"", u"1", 120, 0, u"")},
      {"port of four digits", "1234\r\nX\r\n0\r\n300\r\n1\r\nf\r\n", defaults, true},
      {"port with a blank", " 3\r\nX\r\n0\r\n300\r\n1\r\nf\r\n", defaults, true},
      {"port naming a device path", "1\\..\\..\\PIPE\\x\r\nX\r\n0\r\n300\r\n1\r\nf\r\n", defaults, true},
      {"port in Arabic-Indic digits", "\xEF\xBB\xBF\xD9\xA3\r\nX\r\n0\r\n300\r\n1\r\nf\r\n", defaults, true},
      {"id of 13 characters", "3\r\nKR58074913590\r\n0\r\n300\r\n1\r\nf\r\n", defaults, true},
      {"id of 12 Turkish letters", "3\r\n\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC\r\n0\r\n300\r\n1\r\nf\r\n",
       Make(u"3", u"ÇĞİÖŞÜçğıöşü", u"0", 300, 1, u"f")},
      {"extra lines ignored", "4\r\nY\r\n1\r\n200\r\n0\r\nf\r\n7\r\n8\r\n",
       Make(u"4", u"Y", u"1", 200, 0, u"f")},
      {"cr only", "4\rY\r1\r200\r1\rf", Make(u"4", u"Y", u"1", 200, 1, u"f")},
      {"lf only", "4\nY\n1\n200\n1\nf\n", Make(u"4", u"Y", u"1", 200, 1, u"f")},
      {"footer cut to 24", "\r\n\r\n1\r\n120\r\n0\r\n123456789012345678901234567\r\n",
       Make(u"", u"", u"1", 120, 0, u"123456789012345678901234")},
      {"utf-8 footer outside the code page", "\xEF\xBB\xBF\r\n\r\n1\r\n120\r\n0\r\n\xCE\xA9mega\r\n",
       Make(u"", u"", u"1", 120, 0, u"?mega")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs;
    if (c.file) fs.Put(kPath, *c.file);
    TextLines lines;
    const LoadedSettings loaded = LoadSettingsFile(fs, kPath, kAnsi, lines);
    EXPECT_EQ(loaded.readFailed, c.unread);
    ExpectSettings(loaded.values, c.expected);
  }
}

TEST(Settings, AFileThatCannotBeReadGivesDefaultsAndSaysSo) {
  MemoryFileSystem fs;
  fs.Put(kPath, "3\r\nX\r\n0\r\n300\r\n1\r\nf\r\n");
  fs.SetUnreadable(kPath);
  TextLines lines;
  const LoadedSettings loaded = LoadSettingsFile(fs, kPath, kAnsi, lines);
  EXPECT_TRUE(loaded.readFailed);
  ExpectSettings(loaded.values, Settings{});
  EXPECT_TRUE(lines.Empty());
}

TEST(Settings, SaveWritesSixLinesInTheEncodingTheFileWasReadWith) {
  const Settings changed = Make(u"5", u"İD", u"0", 240, 1, u"Şok");
  struct Case {
    const char* name;
    std::optional<std::string> before;
    std::string after;
  };
  const Case cases[] = {
      {"no file read: ansi without a mark", std::nullopt,
       "5\r\n\xDD" "D\r\n0\r\n240\r\n1\r\n\xDE" "ok\r\n"},
      {"ansi", "1\r\n2\r\n1\r\n120\r\n0\r\n\r\n",
       "5\r\n\xDD" "D\r\n0\r\n240\r\n1\r\n\xDE" "ok\r\n"},
      {"utf-8", "\xEF\xBB\xBF" "1\n2\n1\n120\n0\n\n",
       "\xEF\xBB\xBF" "5\r\n\xC4\xB0" "D\r\n0\r\n240\r\n1\r\n\xC5\x9E" "ok\r\n"},
      {"utf-16 le", std::string("\xFF\xFE\x31\x00", 4),
       std::string("\xFF\xFE" "5\0\r\0\n\0" "\x30\x01" "D\0\r\0\n\0" "0\0\r\0\n\0"
                   "2\0" "4\0" "0\0\r\0\n\0" "1\0\r\0\n\0" "\x5E\x01" "o\0k\0\r\0\n\0", 48)},
      {"utf-16 be", std::string("\xFE\xFF\x00\x31", 4),
       std::string("\xFE\xFF" "\0" "5\0\r\0\n" "\x01\x30\0D\0\r\0\n" "\0" "0\0\r\0\n"
                   "\0" "2\0" "4\0" "0\0\r\0\n" "\0" "1\0\r\0\n" "\x01\x5E\0o\0k\0\r\0\n", 48)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs;
    if (c.before) fs.Put(kPath, *c.before);
    TextLines lines;
    LoadSettingsFile(fs, kPath, kAnsi, lines);
    ASSERT_TRUE(SaveSettingsFile(fs, kPath, kAnsi, changed, lines));
    EXPECT_EQ(fs.Get(kPath), c.after);

    TextLines reread;
    ExpectSettings(LoadSettingsFile(fs, kPath, kAnsi, reread).values, changed);
  }
}

TEST(Settings, DefaultsSavedAndReloadedStayDefaults) {
  MemoryFileSystem fs;
  TextLines lines;
  ASSERT_TRUE(SaveSettingsFile(fs, kPath, kAnsi, Settings{}, lines));
  EXPECT_EQ(fs.Get(kPath), "\r\n\r\n1\r\n120\r\n0\r\n\r\n");
  ExpectSettings(LoadSettingsFile(fs, kPath, kAnsi, lines).values, Settings{});
}

TEST(Settings, ASaveThatCannotBeWrittenIsReported) {
  MemoryFileSystem fs;
  fs.SetUnwritable(kPath);
  TextLines lines;
  EXPECT_FALSE(SaveSettingsFile(fs, kPath, kAnsi, Settings{}, lines));
}

TEST(Settings, ACodePageThatRefusesTheTextNeitherReadsNorWritesTheFile) {
  FakeCodePage refusing;
  refusing.refuse = true;
  const std::string before = "3\r\nX\r\n0\r\n300\r\n1\r\nf\r\n";
  MemoryFileSystem fs;
  fs.Put(kPath, before);
  TextLines lines;
  const LoadedSettings loaded = LoadSettingsFile(fs, kPath, refusing, lines);
  EXPECT_TRUE(loaded.readFailed);
  ExpectSettings(loaded.values, Settings{});

  EXPECT_FALSE(SaveSettingsFile(fs, kPath, refusing, Make(u"5", u"ID", u"1", 120, 0, u""), lines));
  EXPECT_EQ(fs.Get(kPath), before) << "an empty or partial file was written";
  // A footer the code page refuses keeps its first 24 characters.
  EXPECT_EQ(FitFooterNote(u"abcdefghijklmnopqrstuvwxyz", refusing), u"abcdefghijklmnopqrstuvwx");
}

TEST(Settings, FooterOfTwentyFourTurkishLettersSurvivesSaveAndReload) {
  const std::u16string footer = u"ÇÖÜçöüĞğİıŞşÇÖÜçöüĞğİıŞş";
  ASSERT_EQ(footer.size(), 24u);
  Settings s;
  s.FooterNote = FitFooterNote(footer, kAnsi);
  EXPECT_EQ(s.FooterNote, footer);
  MemoryFileSystem fs;
  TextLines lines;
  ASSERT_TRUE(SaveSettingsFile(fs, kPath, kAnsi, s, lines));
  EXPECT_EQ(LoadSettingsFile(fs, kPath, kAnsi, lines).values.FooterNote, footer);
}

TEST(Settings, FooterIsCutToTwentyFourCharactersThenTwentyFourBytes) {
  const TwoByteCodePage twoByte;
  struct Case {
    std::u16string in;
    const CodePage& page;
    std::u16string out;
  };
  const Case cases[] = {
      {u"Ωmega ☺", kAnsi, u"?mega ?"},
      {u"abcdefghijklmnopqrstuvwxyz", kAnsi, u"abcdefghijklmnopqrstuvwx"},
      {u"ĞĞĞĞĞĞĞĞĞĞĞĞĞ", twoByte, u"ĞĞĞĞĞĞĞĞĞĞĞĞ"},      // 26 bytes: 12 whole letters
      {u"aĞĞĞĞĞĞĞĞĞĞĞĞ", twoByte, u"aĞĞĞĞĞĞĞĞĞĞĞ?"},    // the 24th byte is half a letter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.in));
    EXPECT_EQ(FitFooterNote(c.in, c.page), c.out);
  }
}

TEST(Settings, PaymentTimeoutFieldIsClampedToItsWindowOrRefused) {
  struct Case {
    std::u16string text;
    std::optional<std::u16string> result;
  };
  const Case cases[] = {
      {u"50", u"120"},    {u"999", u"960"}, {u"120", u"120"}, {u"960", u"960"},
      {u"300", u"300"},   {u"0300", u"0300"}, {u"-5", u"120"}, {u"119", u"120"},
      {u"961", u"960"},   {u"", std::nullopt}, {u"abc", std::nullopt},
      {u"12 ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    EXPECT_EQ(ClampPaymentTimeoutText(c.text), c.result);
  }
  EXPECT_EQ(NotValidIntegerMessage(u""), u"'' is not a valid integer value.");
  EXPECT_EQ(NotValidIntegerMessage(u"1a"), u"'1a' is not a valid integer value.");
}

TEST(Settings, FooterTrimStripsControlsAndSpacesAtBothEndsOnly) {
  struct Case {
    std::u16string in, out;
  };
  const Case cases[] = {
      {u"  Teşekkürler  ", u"Teşekkürler"},
      {u"\t\r\nİyi  günler\x01\x1F", u"İyi  günler"},
      {u"\u00A0nbsp\u00A0", u"\u00A0nbsp\u00A0"},
      {u"   ", u""},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimFooter(c.in), c.out);
}

TEST(Settings, ReceiptLayoutListAndStoredValueMapBothWays) {
  struct Case {
    int index;
    std::uint8_t stored;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{-1, 255}, Case{256, 0}}) {
    EXPECT_EQ(ReceiptMethodFromIndex(c.index), c.stored);
  }
  EXPECT_EQ(ComboIndexFromReceiptMethod(0), 0);
  EXPECT_EQ(ComboIndexFromReceiptMethod(1), 1);
  // A stored 2 has no list item: nothing selected, and the next save stores 255.
  EXPECT_EQ(ReceiptMethodFromIndex(ComboIndexFromReceiptMethod(2)), 255);
  EXPECT_EQ(ShowMessagesText(true), u"1");
  EXPECT_EQ(ShowMessagesText(false), u"0");
}

}  // namespace
