#include "exchange/SaleWarnings.h"

#include <cmath>
#include <cstdio>
#include <span>

#include "common/TextRules.h"
#include "common/TrToAscii.h"
#include "exchange/SaleRecordsConversion.h"
#include "port/Regional.h"
#include "port/XmlDom.h"

namespace {

constexpr std::u16string_view kRoot = u"/satis";
constexpr std::u16string_view kLines = u"/satis/satirlar/satir";
constexpr std::u16string_view kCash = u"/satis/Nakit_Tahsilat_Detay/Tahsilat";
constexpr std::u16string_view kBank = u"/satis/Banka_Tahsilat_Detay/Tahsilat";

// The item description the register gets holds this many characters.
constexpr std::size_t kDescriptionChars = 23;
constexpr int kSections = 8;
// Half a kuruş: the register rounds every amount to kuruş.
constexpr double kTolerance = 0.005;

enum class Kind { Text, Decimal, SmallWhole };

struct Field {
  std::u16string_view name;
  Kind kind;
};

constexpr Field kHeaderFields[] = {
    {u"fistipi", Kind::Text},          {u"tarih", Kind::Text},
    {u"faturatipi", Kind::SmallWhole}, {u"faturano", Kind::Text},
    {u"tckimlikno", Kind::Text},       {u"vergino", Kind::Text},
    {u"toplam", Kind::Decimal},        {u"nakit", Kind::Decimal},
    {u"kredikarti", Kind::Decimal},    {u"acik", Kind::Decimal},
    {u"matrahsiz", Kind::Decimal},     {u"taksitsayisi", Kind::SmallWhole},
    {u"Fis_Iskonto_Oran", Kind::Decimal}, {u"Fis_Iskonto_Tutar", Kind::Decimal},
    {u"satirlar", Kind::Text},         {u"Nakit_Tahsilat_Detay", Kind::Text},
    {u"Banka_Tahsilat_Detay", Kind::Text}};
// miktar and departman are left out of the default check: the reader refuses those itself.
constexpr Field kLineFields[] = {
    {u"barkod", Kind::Text},  {u"adi", Kind::Text},         {u"miktar", Kind::Text},
    {u"fiyat", Kind::Decimal}, {u"Brut_Fiyat", Kind::Decimal}, {u"Satır_Iskonto_Oran", Kind::Decimal},
    {u"Satır_Iskonto_Tutar", Kind::Decimal}, {u"departman", Kind::Text}};
constexpr Field kCashFields[] = {
    {u"Kasa_Adi", Kind::Text}, {u"Doviz", Kind::Text}, {u"Tahsilat_Tutar", Kind::Text}, {u"Kur", Kind::Decimal}};
constexpr Field kBankFields[] = {
    {u"Banka_Adi", Kind::Text}, {u"Tahsilat_Tutar", Kind::Text}, {u"Taksit_Sayisi", Kind::Text}};
constexpr Field kLineListFields[] = {{u"satir", Kind::Text}};
constexpr Field kDetailFields[] = {{u"Tahsilat", Kind::Text}};

// Letter case and the four Turkish i's set aside.
std::u16string Loose(std::u16string_view name) {
  std::u16string out;
  for (char16_t c : name) {
    if (c == u'I' || c == u'İ' || c == u'ı') c = u'i';
    out += FoldCase(c);
  }
  return out;
}

std::u16string Named(std::u16string_view path) { return std::u16string(path.substr(1)); }

std::u16string Amount(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::u16string out;
  for (const char* c = text; *c != '\0'; ++c) out += static_cast<char16_t>(*c);
  return out;
}

double Kurus(double lira) { return std::round(lira * 100) / 100; }

class Analysis {
 public:
  Analysis(const XmlDocument& doc, const Regional& regional) : doc_(doc), regional_(regional) {}

  std::vector<SaleWarning> warnings;

  int Count(std::u16string_view path) const { return doc_.Count(path).value_or(0); }

  std::optional<std::u16string> Text(std::u16string_view path, int index, std::u16string_view name) const {
    return doc_.ChildText(path, index, name);
  }

  double Decimal(std::u16string_view path, int index, std::u16string_view name, double fallback) const {
    return DecimalValue(Text(path, index, name).value_or(u""), fallback, regional_);
  }

  void Warn(SaleWarningKind kind, std::u16string_view path, std::u16string_view name, int record,
            std::optional<std::u16string> text) {
    std::u16string element = Named(path);
    if (!name.empty()) element += u"/" + std::u16string(name);
    warnings.push_back({kind, std::move(element), record, std::move(text),
                        std::u16string(SaleWarningExpectation(kind))});
  }

  // Near-miss names and numbers that fall back to their default, for every record of a kind.
  void Fields(std::u16string_view path, std::span<const Field> fields, bool numbered) {
    const int count = Count(path);
    for (int i = 0; i < count; ++i) {
      const int record = numbered ? i + 1 : 0;
      for (const std::u16string& name : doc_.ChildNames(path, i)) {
        for (const Field& field : fields) {
          if (name != field.name && Loose(name) == Loose(field.name)) {
            Warn(SaleWarningKind::NearMissName, path, name, record, std::nullopt);
            warnings.back().expected += u" \"" + std::u16string(field.name) + u"\"";
          }
        }
      }
      for (const Field& field : fields) {
        if (field.kind == Kind::Text) continue;
        const std::optional<std::u16string> text = Text(path, i, field.name);
        if (!text || text->empty()) continue;
        const bool number = field.kind == Kind::Decimal
                                ? DecimalValue(*text, NAN, regional_) == DecimalValue(*text, NAN, regional_)
                                : SmallWholeValue(*text, -2, regional_) != -2;
        if (!number) Warn(SaleWarningKind::DecimalDefault, path, field.name, record, text);
      }
    }
  }

  void Values(bool detailed) {
    const std::u16string type = Text(kRoot, 0, u"fistipi").value_or(u"");
    if (!type.empty() && type != u"satis" && type != u"fatura") {
      Warn(SaleWarningKind::UnknownSaleType, kRoot, u"fistipi", 0, type);
    }
    if (type == u"fatura") {
      const std::u16string kindText = Text(kRoot, 0, u"faturatipi").value_or(u"");
      const int kind = SmallWholeValue(kindText, -1, regional_);
      if (kind > 2) Warn(SaleWarningKind::InvoiceKindRange, kRoot, u"faturatipi", 0, kindText);
    }

    const int lines = Count(kLines);
    double linesTotal = 0;
    for (int i = 0; i < lines; ++i) {
      const std::u16string sectionText = Text(kLines, i, u"departman").value_or(u"");
      const int section = SmallWholeValue(sectionText, -1, regional_);
      if (section == 0 || section > kSections) {
        Warn(SaleWarningKind::SectionRange, kLines, u"departman", i + 1, sectionText);
      }
      const std::u16string name = Text(kLines, i, u"adi").value_or(u"");
      const std::u16string sent = TrToAscii(TrimBlanks(name)).substr(0, kDescriptionChars);
      for (const char16_t c : sent) {
        if (c < 0x20 || c > 0x7E) {
          Warn(SaleWarningKind::UnprintableCharacter, kLines, u"adi", i + 1, name);
          break;
        }
      }
      const double quantity = Decimal(kLines, i, u"miktar", -1);
      const double price = detailed ? Decimal(kLines, i, u"Brut_Fiyat", -1) : Decimal(kLines, i, u"fiyat", 0);
      linesTotal += Kurus(quantity * price);
      if (detailed) linesTotal -= Decimal(kLines, i, u"Satır_Iskonto_Tutar", 0);
    }
    if (detailed) linesTotal -= Decimal(kRoot, 0, u"Fis_Iskonto_Tutar", 0);
    linesTotal += Decimal(kRoot, 0, u"matrahsiz", 0);

    const double card = Decimal(kRoot, 0, u"kredikarti", 0);
    const double cash = Decimal(kRoot, 0, u"nakit", 0);
    const double open = Decimal(kRoot, 0, u"acik", 0);
    const int banks = Count(kBank);
    double cardRows = 0;
    for (int i = 0; i < banks; ++i) cardRows += Decimal(kBank, i, u"Tahsilat_Tutar", 0);
    if ((card != 0 || banks > 0) && std::fabs(card - cardRows) > kTolerance) {
      Warn(SaleWarningKind::CardRows, kRoot, u"kredikarti", 0,
           u"kredikarti " + Amount(card) + u", tahsilatlar " + Amount(banks > 0 ? cardRows : 0));
    }

    const std::optional<std::u16string> totalText = Text(kRoot, 0, u"toplam");
    if (!totalText || totalText->empty()) return;
    const double total = Decimal(kRoot, 0, u"toplam", 0);
    const double sentCard = card != 0 ? cardRows : 0;
    const double paid = sentCard + cash + open;
    // More than the total is change, and only the cash payment gives change: the register
    // takes nothing after the total is reached.
    const bool change = cash != 0 && open == 0 && sentCard < total - kTolerance;
    if (paid < total - kTolerance || (paid > total + kTolerance && !change)) {
      Warn(SaleWarningKind::PaymentsTotal, kRoot, u"toplam", 0,
           u"toplam " + Amount(total) + u", ödemeler " + Amount(paid));
    }
    if (std::fabs(total - linesTotal) > kTolerance) {
      Warn(SaleWarningKind::LinesTotal, kRoot, u"toplam", 0,
           u"toplam " + Amount(total) + u", fişteki tutar " + Amount(linesTotal));
    }
  }

 private:
  const XmlDocument& doc_;
  const Regional& regional_;
};

}  // namespace

std::string_view SaleWarningId(SaleWarningKind kind) {
  switch (kind) {
    case SaleWarningKind::DecimalDefault: return "sayi-okunamadi-varsayilan";
    case SaleWarningKind::NearMissName: return "oge-adi-benzer";
    case SaleWarningKind::UnknownSaleType: return "fis-tipi-bilinmiyor";
    case SaleWarningKind::InvoiceKindRange: return "fatura-tipi-aralik-disi";
    case SaleWarningKind::SectionRange: return "bolum-aralik-disi";
    case SaleWarningKind::UnprintableCharacter: return "yazdirilamaz-karakter";
    case SaleWarningKind::CardRows: return "kart-tutari-tahsilatlarla-tutmuyor";
    case SaleWarningKind::PaymentsTotal: return "odemeler-toplamla-tutmuyor";
    case SaleWarningKind::LinesTotal: return "toplam-satirlarla-tutmuyor";
  }
  return "";
}

std::u16string_view SaleWarningExpectation(SaleWarningKind kind) {
  switch (kind) {
    case SaleWarningKind::DecimalDefault:
      return u"bu bölge ayarında sayı olarak okunan bir değer (ondalık ayırıcı nokta, binlik ayırıcı yok); "
             u"okunamayan değerin yerine alanın varsayılanı konur";
    case SaleWarningKind::NearMissName:
      return u"öğe adı harfi harfine, büyük-küçük harf ve i/ı dahil; bu ad yok sayılır. Bilinen ad:";
    case SaleWarningKind::UnknownSaleType:
      return u"\"satis\" ya da \"fatura\"; başka bir fiş tipinde satırlar basılmaz";
    case SaleWarningKind::InvoiceKindRange:
      return u"0 kâğıt fatura, 1 e-fatura, 2 e-arşiv; başka bir sayıda fatura bilgisi gönderilmez";
    case SaleWarningKind::SectionRange:
      return u"yazarkasanın bölümlerinden biri, 1 ile 8 arası";
    case SaleWarningKind::UnprintableCharacter:
      return u"ürün adının ilk 23 karakteri ASCII ya da Türkçe harf; başka karakterler yazarkasaya "
             u"düşük baytıyla gider ve yanlış basılır";
    case SaleWarningKind::CardRows:
      return u"kredikarti, banka tahsilatlarının tutarları toplamına eşit; gönderilen kart ödemeleri "
             u"tahsilatlardır, kredikarti yalnızca onları açar";
    case SaleWarningKind::PaymentsTotal:
      return u"kart, nakit ve açık hesap ödemelerinin toplamı toplam'a eşit; fazlası yalnızca nakitte "
             u"para üstü olarak";
    case SaleWarningKind::LinesTotal:
      return u"toplam, fiş düzenine göre satırlar (miktar x fiyat, kuruşa yuvarlanmış) eksi indirimler "
             u"artı matrahsiz tutara eşit";
  }
  return u"";
}

std::vector<SaleWarning> AnalyseSale(const XmlDocument& document, const Regional& regional, bool detailed) {
  Analysis analysis(document, regional);
  if (analysis.Count(kRoot) <= 0) return {};
  analysis.Fields(kRoot, kHeaderFields, false);
  analysis.Fields(u"/satis/satirlar", kLineListFields, true);
  analysis.Fields(u"/satis/Nakit_Tahsilat_Detay", kDetailFields, false);
  analysis.Fields(u"/satis/Banka_Tahsilat_Detay", kDetailFields, false);
  analysis.Fields(kLines, kLineFields, true);
  analysis.Fields(kCash, kCashFields, true);
  analysis.Fields(kBank, kBankFields, true);
  analysis.Values(detailed);
  return analysis.warnings;
}
