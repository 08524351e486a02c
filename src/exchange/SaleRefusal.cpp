#include "exchange/SaleRefusal.h"

#include "common/NumberText.h"

namespace {

struct RuleText {
  SaleRule rule;
  std::string_view id;
  std::u16string_view expected;
};

constexpr RuleText kRuleTexts[] = {
    {SaleRule::None, "", u""},
    {SaleRule::NotReadable, "xml-okunamadi", u"okunabilen, iyi biçimli bir XML belgesi (DOCTYPE bildirimi olmadan)"},
    {SaleRule::WrongRoot, "kok-satis-degil", u"kök öğesi ad alanı olmadan <satis> olan bir belge"},
    {SaleRule::NoSaleLines, "satir-yok", u"en az bir <satirlar>/<satir> satış satırı"},
    {SaleRule::ValueHasMarker, "deger-ayrac-iceriyor",
     u"bölünmez boşluklu (U+00A0) \"[\u00A0\", \"\u00A0]=\", \";\u00A0\" ya da \"|\u00A0Null\u00A0|\" içermeyen değer"},
    {SaleRule::NoSaleType, "fistipi-bos", u"boş olmayan fiş tipi: \"satis\" ya da \"fatura\""},
    {SaleRule::InvoiceNoDate, "fatura-tarihi-bos", u"faturada boş olmayan bir tarih"},
    {SaleRule::InvoiceKind, "fatura-tipi-sayi-degil",
     u"faturada fatura tipi sayı olarak: 0 kâğıt fatura, 1 e-fatura, 2 e-arşiv"},
    {SaleRule::InvoiceNoNumber, "fatura-no-bos", u"faturada boş olmayan fatura numarası (örnek ABC000123)"},
    {SaleRule::InvoiceNoCustomer, "fatura-musteri-no-bos", u"faturada TC kimlik numarası ya da vergi numarası"},
    {SaleRule::CustomerNumberLong, "musteri-no-uzun",
     u"TC kimlik numarası en çok 11, vergi numarası en çok 10 karakter"},
    {SaleRule::NoPayment, "odeme-yok", u"nakit, kredi kartı ya da açık hesap tutarlarından en az biri 0 dışında"},
    {SaleRule::CashAmount, "nakit-tahsilat-tutari", u"tutar sayı olarak, ondalık ayırıcı nokta (örnek 10.50); -1 olamaz"},
    {SaleRule::BankAmount, "banka-tahsilat-tutari", u"tutar sayı olarak, ondalık ayırıcı nokta (örnek 20.00); -1 olamaz"},
    {SaleRule::BankInstalments, "banka-taksit-sayisi", u"taksit sayısı tam sayı olarak (örnek 1)"},
    {SaleRule::LineName, "satir-adi-bos", u"boş olmayan ürün adı"},
    {SaleRule::LineQuantity, "satir-miktari", u"miktar sayı olarak, ondalık ayırıcı nokta (örnek 2 ya da 0.5); -1 olamaz"},
    {SaleRule::LineSection, "satir-departmani", u"bölüm (departman) numarası, 0 ile 255 arası tam sayı (örnek 1)"},
};

const RuleText& Find(SaleRule rule) {
  for (const RuleText& text : kRuleTexts) {
    if (text.rule == rule) return text;
  }
  return kRuleTexts[0];
}

}  // namespace

std::string_view SaleRuleId(SaleRule rule) { return Find(rule).id; }

std::u16string_view SaleRuleExpectation(SaleRule rule) { return Find(rule).expected; }

std::u16string ShownText(std::u16string_view text) {
  constexpr std::size_t kShownChars = 60;
  std::u16string shown(text.substr(0, kShownChars));
  // Never half a character: a cut after a high surrogate drops it.
  if (text.size() > kShownChars && !shown.empty() && shown.back() >= 0xD800 && shown.back() <= 0xDBFF) {
    shown.pop_back();
  }
  for (char16_t& c : shown) {
    if (c < u' ' || c == u'\u007F') c = u' ';
  }
  if (text.size() > kShownChars) shown += u"...";
  return shown;
}

std::u16string RefusalLine(const SaleRefusal& refusal) {
  std::u16string line = u"Red sebebi: ";
  if (refusal.rule == SaleRule::NotReadable) {
    line += u"dosya XML olarak okunamadı";
    if (refusal.text && !refusal.text->empty()) line += u" (" + ShownText(*refusal.text) + u")";
  } else {
    if (refusal.record > 0) line += IntText(refusal.record) + u". kaydın ";
    line += refusal.element;
    if (!refusal.text) {
      line += u" öğesi yok";
    } else if (refusal.text->empty()) {
      line += u" öğesi boş";
    } else {
      line += u" = \"" + ShownText(*refusal.text) + u"\"";
    }
  }
  line += u"; beklenen: ";
  line += refusal.expected;
  return line;
}
