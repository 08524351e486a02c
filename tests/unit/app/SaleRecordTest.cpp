#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>

#include "app/sale/SaleRecord.h"

namespace {

// A record body as a later hand or release might write it, with a checksum that matches.
std::string Sealed(const std::string& body) {
  const std::string covered = "nilo-inflight\t2\r\n" + body;
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08lx",
                crc32(0, reinterpret_cast<const Bytef*>(covered.data()), static_cast<uInt>(covered.size())));
  return covered + "crc32\t" + crc + "\r\n";
}

Sha256Digest Digest(std::uint8_t first) {
  Sha256Digest digest{};
  for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<std::uint8_t>(first + i * 7);
  return digest;
}

SaleRecord FullRecord() {
  SaleRecord record;
  record.sale = SaleInFlight{u"Satış 12.a.xml", 7, RegisterNumbers{3, -1}};
  record.sale->file = TakenFile{FileStamp{120, 133000000001234567}, Digest(0xF0)};
  record.sale->undecided = Undecided{Doubt::Voided, RegisterNumbers{3, 2}};
  record.sale->voidSent = true;
  record.toAsk = {{u"s4.XML", TakenFile{FileStamp{9, 8}, Digest(1)}}, {u"s5.xml", std::nullopt}};
  record.voidOwed = true;
  record.answers = {{u"ş1.xml", true, {3, 41}, TakenFile{FileStamp{1, 2}, Digest(2)}, true},
                    {u"a.xml", true, {3, 42}, TakenFile{FileStamp{3, 4}, std::nullopt}, false},
                    {u"b.xml", false, {}, std::nullopt}};
  return record;
}

void ExpectSame(const SaleRecord& back, const SaleRecord& record) {
  EXPECT_FALSE(back.damaged);
  ASSERT_EQ(back.sale.has_value(), record.sale.has_value());
  if (record.sale) {
    EXPECT_EQ(back.sale->name, record.sale->name);
    EXPECT_EQ(back.sale->handle, record.sale->handle);
    EXPECT_EQ(back.sale->before, record.sale->before);
    EXPECT_EQ(back.sale->file, record.sale->file);
    EXPECT_EQ(back.sale->undecided, record.sale->undecided);
    EXPECT_EQ(back.sale->voidSent, record.sale->voidSent);
  }
  EXPECT_EQ(back.toAsk, record.toAsk);
  EXPECT_EQ(back.voidOwed, record.voidOwed);
  EXPECT_EQ(back.answers, record.answers);
}

TEST(SaleRecord, RoundTripsEveryEntryBetweenItsFormatLineAndItsChecksum) {
  const SaleRecord record = FullRecord();
  const std::string bytes = SaleRecordBytes(record);
  EXPECT_TRUE(bytes.starts_with("nilo-inflight\t2\r\nsale\tSat\xC4\xB1\xC5\x9F 12.a.xml\r\n"));
  EXPECT_EQ(bytes.substr(bytes.rfind("\r\ncrc32\t") + 2).size(), std::string("crc32\t12345678\r\n").size());
  EXPECT_NE(bytes.find("file\t120\t133000000001234567\r\nsha256\t" + Sha256Hex(Digest(0xF0)) + "\r\n"),
            std::string::npos);
  ExpectSame(ParseSaleRecord(bytes), record);
  // An editor's byte-order mark says nothing about the content.
  ExpectSame(ParseSaleRecord("\xEF\xBB\xBF" + bytes), record);
}

// A power cut on a disk that breaks its promises leaves the record cut, emptied or zeroed: none
// of them may read as "no sale" or as a record with fewer entries.
TEST(SaleRecord, ARecordThatIsNotWholeIsDamagedAndNothingInItIsBelieved) {
  const std::string whole = SaleRecordBytes(FullRecord());
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
    const SaleRecord cut = ParseSaleRecord(whole.substr(0, length));
    EXPECT_TRUE(cut.damaged);
    EXPECT_TRUE(!cut.sale && cut.toAsk.empty() && cut.answers.empty() && !cut.voidOwed);
  }
  std::string flipped = whole;
  flipped[flipped.find("41")] = '2';  // a receipt number changed: the checksum no longer holds
  std::string nulInside = whole;
  nulInside[20] = '\0';
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"NUL-filled", std::string(whole.size(), '\0')},
      {"a NUL byte inside", nulInside},
      {"a changed number", flipped},
      {"bytes after the checksum line", whole + "fail\tx.xml\r\n"},
      {"a byte-order mark alone", "\xEF\xBB\xBF"},
      {"a later format", "nilo-inflight\t3\r\nsale\ta.xml\r\n"},
      {"not UTF-8", Sealed("sale\t\xFF.xml\r\n")},
      {"a known line that cannot be read", Sealed("sale\ta.xml\r\nnumbers\t1\tx\t3\r\n")},
      {"a digest of 63 digits", Sealed("sale\ta.xml\r\nfile\t1\t2\r\nsha256\t" + std::string(63, 'a') + "\r\n")},
      {"a digest in capitals", Sealed("sale\ta.xml\r\nfile\t1\t2\r\nsha256\t" + std::string(64, 'A') + "\r\n")},
      {"a digest without its file line", Sealed("sale\ta.xml\r\nsha256\t" + std::string(64, 'a') + "\r\n")},
      {"two file lines for one entry", Sealed("sale\ta.xml\r\nfile\t1\t2\r\nfile\t3\t4\r\n")},
      {"written after a fail", Sealed("fail\ta.xml\r\nwritten\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SaleRecord record = ParseSaleRecord(c.bytes);
    EXPECT_TRUE(record.damaged);
    EXPECT_TRUE(record.Empty());
  }
  // Keys a later release adds are skipped in a record that is whole.
  const SaleRecord later = ParseSaleRecord(Sealed("sale\ta.xml\r\nhint\tsomething\r\n"));
  EXPECT_FALSE(later.damaged);
  ASSERT_TRUE(later.sale);
  EXPECT_EQ(later.sale->name, u"a.xml");
}

// A record of the version before digests were kept: its files are known by size and write time
// alone, and its answers are still to be written.
TEST(SaleRecord, ARecordWithoutDigestsKnowsItsFilesBySizeAndWriteTime) {
  const SaleRecord record =
      ParseSaleRecord(Sealed("sale\ta.xml\r\nfile\t120\t55\r\nnumbers\t1\t7\t40\r\ndone\tb.xml\t7\t39\r\n"
                             "file\t9\t8\r\n"));
  ASSERT_FALSE(record.damaged);
  ASSERT_TRUE(record.sale && record.sale->file);
  EXPECT_EQ(record.sale->file->stamp, (FileStamp{120, 55}));
  EXPECT_FALSE(record.sale->file->digest);
  ASSERT_EQ(record.answers.size(), 1u);
  EXPECT_EQ(record.answers[0].file, (TakenFile{FileStamp{9, 8}, std::nullopt}));
  EXPECT_FALSE(record.answers[0].written);
}

// A hand-edited name would make the program rename or delete a file outside the data folder.
TEST(SaleRecord, ANameThatIsNotAPlainSaleFileNameDamagesTheRecord) {
  const struct {
    const char* name;
    bool plain;
  } names[] = {
      {"s1.xml", true},         {"S\xC3\x9E" "1.XML", true}, {"a b.Xml", true},
      {"..\\..\\a.xlsx", false}, {"..\\a.xml", false},        {"sub/a.xml", false},
      {"C:a.xml", false},       {".", false},                {"..", false},
      {"a.xlsx", false},        {"a.xml.txt", false},
  };
  for (const auto& n : names) {
    for (const std::string key : {"sale\t", "ask\t", "fail\t", "done\t"}) {
      SCOPED_TRACE(std::string(n.name) + " in a " + key + "line");
      const std::string line = key + n.name + (key == "done\t" ? "\t1\t2" : "") + "\r\n";
      EXPECT_EQ(ParseSaleRecord(Sealed(line)).damaged, !n.plain);
      EXPECT_EQ(ParseSaleRecord(line).damaged, !n.plain) << "the old form";
    }
  }
}

// A record the release before wrote has no format line and is read as it always was; the old
// form ended every line and knew only its own keys, so anything else is a record cut short.
TEST(SaleRecord, ARecordOfTheOldFormIsStillRead) {
  const struct {
    const char* name;
    const char* text;
    bool damaged;
    bool sale;
    bool numbers;
    size_t answers;
  } cases[] = {
      {"sale, numbers, answers", "sale\ta.xml\r\nnumbers\t1\t7\t40\r\ndone\tb.xml\t7\t39\r\nfail\tc.xml\r\n",
       false, true, true, 2},
      {"blank lines", "\r\nfail\tc.xml\r\n\r\n", false, false, false, 1},
      {"cut without its line end", "sale\ta.xml\r\nnumbers\t1\t7\t4", true, false, false, 0},
      {"numbers without a sale", "numbers\t1\t2\t3\r\n", true, false, false, 0},
      {"an unknown key: a new record cut in its first line", "nilo-inf\r\n", true, false, false, 0},
      {"empty", "", true, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SaleRecord record = ParseSaleRecord(c.text);
    EXPECT_EQ(record.damaged, c.damaged);
    EXPECT_EQ(record.sale.has_value(), c.sale);
    EXPECT_EQ(record.sale && record.sale->before.has_value(), c.numbers);
    EXPECT_EQ(record.answers.size(), c.answers);
  }
}

}  // namespace
