#include "exchange/SaleWarnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Utf.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"

namespace {

// A balanced sale: 2 x 5.00 paid in cash, toplam 10.00; each case changes a piece of it.
struct Sale {
  std::string header = "<fistipi>satis</fistipi><toplam>10.00</toplam><nakit>10.00</nakit>";
  std::string line = "<adi>Simit</adi><miktar>2</miktar><fiyat>5.00</fiyat><Brut_Fiyat>5.00</Brut_Fiyat>"
                     "<departman>2</departman>";
  std::string more;  // after satirlar

  std::string Xml() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><satis>" + header + "<satirlar><satir>" + line +
           "</satir></satirlar>" + more + "</satis>";
  }
};

Sale WithHeader(std::string header) {
  Sale sale;
  sale.header = std::move(header);
  return sale;
}
Sale WithLine(std::string line) {
  Sale sale;
  sale.line = std::move(line);
  return sale;
}
Sale WithMore(std::string header, std::string more) {
  Sale sale = WithHeader(std::move(header));
  sale.more = std::move(more);
  return sale;
}

struct Expected {
  std::string id;
  std::string element;
  int record;
};

std::vector<Expected> Found(const std::vector<SaleWarning>& warnings) {
  std::vector<Expected> found;
  for (const auto& w : warnings) found.push_back({std::string(SaleWarningId(w.kind)), Utf16ToUtf8(w.element), w.record});
  return found;
}

bool operator==(const Expected& a, const Expected& b) {
  return a.id == b.id && a.element == b.element && a.record == b.record;
}

void PrintTo(const Expected& e, std::ostream* os) { *os << e.id << " " << e.element << " #" << e.record; }

TEST(SaleWarnings, EachWarningIsShownByASmallSale) {
  const std::string line = "<adi>Simit</adi><miktar>2</miktar><departman>2</departman>";
  const struct {
    const char* what;
    Sale sale;
    bool detailed;
    bool dotRegional;  // "." is the regional decimal separator
    std::vector<Expected> expected;
  } cases[] = {
      {"balanced sale, basic", Sale{}, false, false, {}},
      {"balanced sale, detailed", Sale{}, true, true, {}},
      {"12,50 where the separator is \".\": the price becomes 0",
       WithLine(line + "<fiyat>5,00</fiyat>"), false, true,
       {{"sayi-okunamadi-varsayilan", "satis/satirlar/satir/fiyat", 1},
        {"toplam-satirlarla-tutmuyor", "satis/toplam", 0}}},
      {"the same under a comma setting is read", WithLine(line + "<fiyat>5,00</fiyat>"), false, false, {}},
      {"grouping is never read", WithHeader("<fistipi>satis</fistipi><toplam>1.010,00</toplam><nakit>10</nakit>"),
       false, false,
       {{"sayi-okunamadi-varsayilan", "satis/toplam", 0},
        {"odemeler-toplamla-tutmuyor", "satis/toplam", 0},
        {"toplam-satirlarla-tutmuyor", "satis/toplam", 0}}},
      {"whole number field not a number", WithHeader(Sale{}.header + "<taksitsayisi>iki</taksitsayisi>"), false,
       false, {{"sayi-okunamadi-varsayilan", "satis/taksitsayisi", 0}}},
      {"line discount with an ASCII i", WithLine(Sale{}.line + "<Satir_Iskonto_Tutar>1.00</Satir_Iskonto_Tutar>"),
       true, false, {{"oge-adi-benzer", "satis/satirlar/satir/Satir_Iskonto_Tutar", 1}}},
      {"header name in another letter case", WithHeader(Sale{}.header + "<NAKIT>10.00</NAKIT>"), false, false,
       {{"oge-adi-benzer", "satis/NAKIT", 0}}},
      {"collection container with a dotless i",
       WithMore(Sale{}.header, "<Banka_Tahsılat_Detay><Tahsilat/></Banka_Tahsılat_Detay>"), false, false,
       {{"oge-adi-benzer", "satis/Banka_Tahsılat_Detay", 0}}},
      {"sale type in capitals", WithHeader("<fistipi>Satis</fistipi><toplam>10.00</toplam><nakit>10.00</nakit>"),
       false, false, {{"fis-tipi-bilinmiyor", "satis/fistipi", 0}}},
      {"invoice kind 5",
       WithHeader("<fistipi>fatura</fistipi><tarih>1.1.2026</tarih><faturatipi>5</faturatipi>"
                  "<faturano>A1</faturano><vergino>1</vergino><toplam>10.00</toplam><nakit>10.00</nakit>"),
       false, false, {{"fatura-tipi-aralik-disi", "satis/faturatipi", 0}}},
      {"invoice kind 2 is known",
       WithHeader("<fistipi>fatura</fistipi><tarih>1.1.2026</tarih><faturatipi>2</faturatipi>"
                  "<faturano>A1</faturano><tckimlikno>1</tckimlikno><toplam>10.00</toplam><nakit>10.00</nakit>"),
       false, false, {}},
      {"section 9", WithLine("<adi>Simit</adi><miktar>2</miktar><fiyat>5</fiyat><departman>9</departman>"), false,
       false, {{"bolum-aralik-disi", "satis/satirlar/satir/departman", 1}}},
      {"section 0", WithLine("<adi>Simit</adi><miktar>2</miktar><fiyat>5</fiyat><departman>0</departman>"), false,
       false, {{"bolum-aralik-disi", "satis/satirlar/satir/departman", 1}}},
      {"a character outside the folded Turkish set",
       WithLine("<adi>Crème brûlée</adi><miktar>2</miktar><fiyat>5</fiyat><departman>1</departman>"), false, false,
       {{"yazdirilamaz-karakter", "satis/satirlar/satir/adi", 1}}},
      {"Turkish letters fold, and what is past 23 characters is not sent",
       WithLine("<adi>Çiğ Köfte Dürüm Şişli Ayran € €</adi><miktar>2</miktar><fiyat>5</fiyat>"
                "<departman>1</departman>"),
       false, false, {}},
      {"card amount without bank collections",
       WithHeader("<fistipi>satis</fistipi><toplam>10.00</toplam><kredikarti>10.00</kredikarti>"), false, false,
       {{"kart-tutari-tahsilatlarla-tutmuyor", "satis/kredikarti", 0},
        {"odemeler-toplamla-tutmuyor", "satis/toplam", 0}}},
      {"card rows that add up",
       WithMore("<fistipi>satis</fistipi><toplam>10.00</toplam><kredikarti>10.00</kredikarti>",
                "<Banka_Tahsilat_Detay><Tahsilat><Tahsilat_Tutar>4</Tahsilat_Tutar><Taksit_Sayisi>1</Taksit_Sayisi>"
                "</Tahsilat><Tahsilat><Tahsilat_Tutar>6</Tahsilat_Tutar><Taksit_Sayisi>1</Taksit_Sayisi></Tahsilat>"
                "</Banka_Tahsilat_Detay>"),
       false, false, {}},
      {"payments short of the total", WithHeader("<fistipi>satis</fistipi><toplam>10.00</toplam><nakit>5</nakit>"),
       false, false, {{"odemeler-toplamla-tutmuyor", "satis/toplam", 0}}},
      {"cash over the total is change", WithHeader("<fistipi>satis</fistipi><toplam>10.00</toplam><nakit>20</nakit>"),
       false, false, {}},
      {"open account over the total",
       WithHeader("<fistipi>satis</fistipi><toplam>10.00</toplam><acik>20</acik>"), false, false,
       {{"odemeler-toplamla-tutmuyor", "satis/toplam", 0}}},
      {"cash and open account over the total: the open account comes after the total is reached",
       WithHeader("<fistipi>satis</fistipi><toplam>10.00</toplam><nakit>10</nakit><acik>5</acik>"), false, false,
       {{"odemeler-toplamla-tutmuyor", "satis/toplam", 0}}},
      {"total above the lines", WithHeader("<fistipi>satis</fistipi><toplam>12.00</toplam><nakit>12.00</nakit>"),
       false, false, {{"toplam-satirlarla-tutmuyor", "satis/toplam", 0}}},
      {"no total: nothing to compare", WithHeader("<fistipi>satis</fistipi><nakit>3</nakit>"), false, false, {}},
  };
  const FixedRegional comma = FixedRegional::Turkish();
  const FixedRegional dot = FixedRegional::English();
  const LibXmlDom dom;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const XmlLoadResult loaded = dom.Parse(c.sale.Xml());
    ASSERT_NE(loaded.document, nullptr) << c.sale.Xml();
    EXPECT_EQ(Found(AnalyseSale(*loaded.document, c.dotRegional ? dot : comma, c.detailed)), c.expected);
  }
}

// Discounts count only where they are printed: the same sale is balanced in one layout only.
TEST(SaleWarnings, TheTotalIsComparedWithWhatTheLayoutPrints) {
  Sale sale;
  sale.header = "<fistipi>satis</fistipi><toplam>8.00</toplam><nakit>8.00</nakit>"
                "<Fis_Iskonto_Tutar>1.00</Fis_Iskonto_Tutar>";
  sale.line += "<Satır_Iskonto_Tutar>1.00</Satır_Iskonto_Tutar>";
  const LibXmlDom dom;
  const XmlLoadResult loaded = dom.Parse(sale.Xml());
  ASSERT_NE(loaded.document, nullptr);
  const FixedRegional comma = FixedRegional::Turkish();
  EXPECT_TRUE(AnalyseSale(*loaded.document, comma, true).empty());
  const auto basic = AnalyseSale(*loaded.document, comma, false);
  ASSERT_EQ(basic.size(), 1u);
  EXPECT_EQ(basic[0].kind, SaleWarningKind::LinesTotal);
  EXPECT_EQ(basic[0].text, u"toplam 8.00, fişteki tutar 10.00");
}

TEST(SaleWarnings, ANearMissNamesTheKnownElement) {
  const LibXmlDom dom;
  const XmlLoadResult loaded = dom.Parse(WithLine(Sale{}.line + "<BRUT_FIYAT>5</BRUT_FIYAT>").Xml());
  ASSERT_NE(loaded.document, nullptr);
  const auto warnings = AnalyseSale(*loaded.document, FixedRegional::Turkish(), false);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].expected.find(u"\"Brut_Fiyat\""), std::u16string::npos);
  EXPECT_EQ(warnings[0].text, std::nullopt);
}

}  // namespace
