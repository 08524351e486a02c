#include "exchange/SaleFileReader.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Utf.h"
#include "posix/LibXmlDom.h"

namespace {

std::u16string Entry(std::u16string_view name, std::u16string_view value) {
  return u"[\u00A0" + std::u16string(name) + u"\u00A0]=" + std::u16string(value) + u";\u00A0";
}

constexpr std::u16string_view kNull = u"|\u00A0Null\u00A0|";

XmlLoadResult LoadFixture(const char* name) {
  static const LibXmlDom dom;
  return dom.Load(Utf8ToUtf16(std::string(NILO_FIXTURES_DIR) + "/sale/" + name));
}

TEST(SaleFileReader, ValueFromDataCutsAtTheFirstSemicolonAndNoBreakSpace) {
  const TextLines lines = {
      Entry(u"barkod", u"1001") + Entry(u"adi", u"Ekmek") + Entry(u"miktar", u"2"),
      Entry(u"adi", u"A;\u00A0B") + Entry(u"Satır_Iskonto_Tutar", u"1.50"),
      Entry(u"adi", u"Süt; Tam") + Entry(u"barkod", kNull) + Entry(u"Doviz", u"|Null|"),
      Entry(u"adi", u"") + u"[\u00A0miktar\u00A0]=3",
  };
  const struct {
    int record;
    const char16_t* name;
    std::u16string_view value;
  } cases[] = {
      {1, u"adi", u"Ekmek"},
      {1, u"miktar", u"2"},
      {1, u"fiyat", u""},                    // no such field
      {1, u"ad", u""},                       // a name is matched whole
      {2, u"adi", u"A"},                     // ";" NBSP inside the value ends it
      {2, u"Satır_Iskonto_Tutar", u"1.50"},
      {2, u"Iskonto_Tutar", u""},
      {3, u"adi", u"Süt; Tam"},             // an ordinary space does not
      {3, u"barkod", u""},                   // the null marker
      {3, u"Doviz", u"|Null|"},              // only the exact marker
      {4, u"adi", u""},
      {4, u"miktar", u""},                   // no end mark
      {0, u"adi", u""},
      {5, u"adi", u""},
      {-1, u"adi", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + " " + Utf16ToUtf8(c.name));
    EXPECT_EQ(xml_opr::GetValueFromData(c.record, c.name, lines), c.value);
  }
}

TEST(SaleFileReader, UnloadedDocumentCountsMinusOneAndGivesNullMarkers) {
  EXPECT_EQ(xml_opr::CountNodes(nullptr, u"/satis"), -1);
  EXPECT_EQ(xml_opr::GetNodeValue(nullptr, u"/satis", u"fistipi", 1), Entry(u"fistipi", kNull));
  TextLines rows = {u"eski"};
  xml_opr::ReadXmlData(nullptr, xml_opr::kHeader, rows);
  EXPECT_TRUE(rows.Empty());
}

TEST(SaleFileReader, RecordStringsHoldEveryFieldInOrderWithNullMarkersForMissingOnes) {
  const XmlLoadResult loaded = LoadFixture("example.xml");
  ASSERT_NE(loaded.document, nullptr);
  const XmlDocument* doc = loaded.document.get();
  EXPECT_EQ(xml_opr::CountNodes(doc, u"/satis/satirlar/satir"), 2);
  EXPECT_EQ(xml_opr::GetNodeValue(doc, u"/satis/satirlar/satir", u"adi", 2), Entry(u"adi", u"Peynir"));
  EXPECT_EQ(xml_opr::GetNodeValue(doc, u"/satis/satirlar/satir", u"adi", 3), Entry(u"adi", kNull));
  EXPECT_EQ(xml_opr::GetNodeValue(doc, u"/satis/satirlar/satir", u"adi", 0), Entry(u"adi", kNull));
  EXPECT_EQ(xml_opr::GetNodeValue(doc, u"/satis/satirlar/satir", u"adi", INT32_MIN), Entry(u"adi", kNull));

  const struct {
    std::uint8_t type;
    std::vector<std::u16string> lines;
  } cases[] = {
      {xml_opr::kHeader,
       {Entry(u"fistipi", u"satis") + Entry(u"tarih", u"15.06.2017") + Entry(u"faturatipi", kNull) +
        Entry(u"faturano", kNull) + Entry(u"tckimlikno", kNull) + Entry(u"vergino", kNull) +
        Entry(u"toplam", u"30.50") + Entry(u"nakit", u"10.50") + Entry(u"kredikarti", u"20") +
        Entry(u"acik", u"0") + Entry(u"matrahsiz", u"0") + Entry(u"taksitsayisi", kNull) +
        Entry(u"Fis_Iskonto_Oran", kNull) + Entry(u"Fis_Iskonto_Tutar", u"0")}},
      {xml_opr::kSaleLines,
       {Entry(u"barkod", u"1001") + Entry(u"adi", u"Ekmek") + Entry(u"miktar", u"2") + Entry(u"fiyat", u"2.50") +
            Entry(u"Brut_Fiyat", u"2.50") + Entry(u"Satır_Iskonto_Oran", kNull) +
            Entry(u"Satır_Iskonto_Tutar", u"0") + Entry(u"departman", u"1"),
        Entry(u"barkod", u"1002") + Entry(u"adi", u"Peynir") + Entry(u"miktar", u"1") + Entry(u"fiyat", u"25.50") +
            Entry(u"Brut_Fiyat", u"27.00") + Entry(u"Satır_Iskonto_Oran", kNull) +
            Entry(u"Satır_Iskonto_Tutar", u"1.50") + Entry(u"departman", u"2")}},
      {xml_opr::kCashCollections,
       {Entry(u"Kasa_Adi", u"Merkez") + Entry(u"Doviz", u"TL") + Entry(u"Tahsilat_Tutar", u"10.50") +
        Entry(u"Kur", u"1")}},
      {xml_opr::kBankCollections,
       {Entry(u"Banka_Adi", u"Banka A") + Entry(u"Tahsilat_Tutar", u"20") + Entry(u"Taksit_Sayisi", u"1")}},
      {0, {}},
      {5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.type});
    TextLines rows = {u"eski"};
    xml_opr::ReadXmlData(doc, c.type, rows);
    EXPECT_EQ(rows.Lines(), c.lines);
  }
}

TEST(SaleFileReader, FileWithoutSaleLinesGivesNoRecordsOfAnyKind) {
  for (const char* file : {"no_lines.xml", "wrong_root.xml"}) {
    SCOPED_TRACE(file);
    const XmlLoadResult loaded = LoadFixture(file);
    ASSERT_NE(loaded.document, nullptr);
    for (std::uint8_t type = xml_opr::kHeader; type <= xml_opr::kBankCollections; ++type) {
      TextLines rows = {u"eski"};
      xml_opr::ReadXmlData(loaded.document.get(), type, rows);
      EXPECT_TRUE(rows.Empty());
    }
  }
}

}  // namespace
