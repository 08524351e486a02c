#pragma once
// Texts of the sale file checker, exactly as its user reads them.
namespace check_text {

inline constexpr char16_t kUsage[] =
    u"Kullanım: nilo-check [--layout basic|detailed] [--footer METİN] [--json] DOSYA|KLASÖR...\n"
    u"Satış dosyasını programın okuyucusu ve kurallarıyla okur, programın kabul edip etmeyeceğini\n"
    u"söyler ve fişi benzetim yazarkasasında kuru çalıştırır. Çıkış kodu: 0 kabul, 1 red, 2 okunamadı.";
inline constexpr char16_t kMissingValue[] = u" seçeneğinin değeri eksik";
inline constexpr char16_t kBadLayout[] = u"--layout yalnızca basic ya da detailed olabilir: \"";
inline constexpr char16_t kUnknownOption[] = u"Bilinmeyen seçenek: ";
inline constexpr char16_t kNoPaths[] = u"Denetlenecek dosya ya da klasör verilmedi";
inline constexpr char16_t kWorkFolderFailed[] = u"Geçici çalışma klasörü hazırlanamadı";

inline constexpr char16_t kAccepted[] = u"KABUL EDİLİR: program bu satışı yazdırır ve şu dosyayla yanıtlar: ";
inline constexpr char16_t kRefused[] = u"REDDEDİLİR: program bu satışı yazdırmaz ve şu dosyayla yanıtlar: ";
inline constexpr char16_t kUnreadable[] = u"OKUNAMADI: program bu dosyayı okuyamaz ve şu dosyayla yanıtlar: ";
inline constexpr char16_t kCannotOpen[] = u"dosya açılamadı";
inline constexpr char16_t kEmptyFolder[] = u"klasörde adı .xml ile biten dosya yok";
inline constexpr char16_t kNotXmlName[] =
    u"Uyarı: program yalnızca adı .xml ile biten dosyaları alır; bu dosya .xml adıyla denendi.";
inline constexpr char16_t kNoAnswer[] = u"program bu dosyaya yanıt dosyası yazmadı";

inline constexpr char16_t kInvoiceNumberExpected[] =
    u"kâğıt faturada sonu rakamla biten fatura numarası (örnek ABC000123); sıra numarası 2147483647'yi aşamaz";
inline constexpr char16_t kRegisterExpected[] =
    u"yazarkasanın kabul ettiği değerler (bölüm 1-8, miktar 0'dan büyük, fiyat 0 ya da üstü, ödemeler toplamı aşmaz); "
    u"bu yanıtı benzetim yazarkasası verdi, gerçek yazarkasa başka değerleri de reddedebilir";
inline constexpr char16_t kProgramExpected[] = u"programın işleyebileceği bir satış";

inline constexpr char16_t kLayoutBasic[] = u"temel";
inline constexpr char16_t kLayoutDetailed[] = u"ayrıntılı";
inline constexpr char16_t kSettingsLine[] = u"Fiş düzeni: ";
inline constexpr char16_t kFooterLine[] = u", fiş notu: ";
inline constexpr char16_t kDecimalLine[] = u", ondalık ayırıcı: ";
inline constexpr char16_t kRule[] = u"Kural: ";
inline constexpr char16_t kElement[] = u"Öğe: ";
inline constexpr char16_t kRecord[] = u"Kayıt: ";
inline constexpr char16_t kText[] = u"Metin: ";
inline constexpr char16_t kMissingElement[] = u"(öğe yok)";
inline constexpr char16_t kExpected[] = u"Beklenen: ";
inline constexpr char16_t kLogTitle[] = u"İşlem günlüğü (programın yazacağı satırlar):";
inline constexpr char16_t kRollTitle[] = u"Kağıt rulosu (benzetim yazarkasası, mali değeri yoktur):";
inline constexpr char16_t kSummary[] = u"Özet: ";

// Rule names of refusals that come after the reader, for the JSON and the format page.
inline constexpr char kInvoiceNumberRule[] = "fatura-numarasi-gecersiz";
inline constexpr char kRegisterRule[] = "yazarkasa-reddetti";
inline constexpr char kProgramRule[] = "program-hatasi";
inline constexpr char kCannotOpenRule[] = "dosya-acilamadi";

}  // namespace check_text
