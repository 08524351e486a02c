#pragma once
// Texts of the sale file checker, exactly as its user reads them.
namespace check_text {

inline constexpr char16_t kUsage[] =
    u"Kullanım: nilo-check [--layout basic|detailed] [--footer METİN] [--decimal , | .] [--strict] [--json] "
    u"DOSYA|KLASÖR...\n"
    u"         nilo-check --durum VERİ_KLASÖRÜ [--eski SANİYE] [--operator SANİYE]\n"
    u"         nilo-check --help\n"
    u"Satış dosyasını programın okuyucusu ve kurallarıyla okur, programın kabul edip etmeyeceğini\n"
    u"söyler, kabul edilen ama büyük olasılıkla istenmemiş değerler için uyarı verir ve fişi benzetim\n"
    u"yazarkasasında kuru çalıştırır.\n"
    u"  --layout basic|detailed  fiş düzeni: temel (varsayılan) ya da ayrıntılı\n"
    u"  --footer METİN           fiş notu (en çok 24 karakter)\n"
    u"  --decimal , | .          bölge ayarının ondalık ayırıcısı (yalnız Linux sürümü; varsayılan virgül)\n"
    u"  --strict                 uyarıları da red say (çıkış kodu 1)\n"
    u"  --json                   bulguları JSON olarak yaz\n"
    u"  --help                   bu açıklamayı yaz\n"
    u"Çıkış kodu: 0 kabul, 1 red, 2 okunamadı ya da hatalı komut satırı.\n"
    u"--durum: programın veri klasöründeki NiloOKC.status dosyasını izleme araçları için okur ve tek\n"
    u"satır yazar (\"|\" işaretinden sonra ölçümler).\n"
    u"  --eski SANİYE            durum dosyası bundan eskiyse kritik (varsayılan 180)\n"
    u"  --operator SANİYE        bir satışın sonucu bundan uzun süredir açıksa uyarı (varsayılan 300)\n"
    u"Çıkış kodu: 0 hazır, 1 uyarı, 2 kritik, 3 bilinmiyor (dosya yok, okunamadı ya da hatalı komut satırı).";
inline constexpr char16_t kDecimalNotHere[] =
    u"--decimal yalnızca Linux sürümündedir; Windows'ta program gibi kullanıcının bölge ayarı kullanılır";
inline constexpr char16_t kBadDecimal[] = u"--decimal yalnızca , ya da . olabilir: \"";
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
inline constexpr char16_t kWarning[] = u"Uyarı: ";
inline constexpr char16_t kStrictRefused[] =
    u"KATI DENETİM (--strict): uyarı olduğu için red sayıldı; program bu dosyayı yine de yazdırır.";
inline constexpr char16_t kStrictLine[] = u", katı denetim (--strict)";

// Rule names of refusals that come after the reader, for the JSON and the format page.
inline constexpr char kInvoiceNumberRule[] = "fatura-numarasi-gecersiz";
inline constexpr char kRegisterRule[] = "yazarkasa-reddetti";
inline constexpr char kProgramRule[] = "program-hatasi";
inline constexpr char kCannotOpenRule[] = "dosya-acilamadi";

// The status check (--durum).
inline constexpr char16_t kBadSeconds[] = u" seçeneğinin değeri 1 ya da daha büyük bir tam sayı (saniye) olmalı: \"";
inline constexpr char16_t kNoDataFolder[] = u"--durum seçeneğinin değeri (programın veri klasörü) eksik";
inline constexpr char16_t kNotWithStatus[] = u"--durum ile kullanılamayan seçenek ya da fazla değer: ";
inline constexpr char16_t kStatusMissing[] = u"Durum dosyası yok: ";
inline constexpr char16_t kStatusUnreadable[] = u"Durum dosyası okunamadı: ";
inline constexpr char16_t kStatusNoState[] = u"Durum dosyasında Durum satırı yok ya da boş: ";
inline constexpr char16_t kStatusNoTime[] = u"Durum dosyasının yazılma zamanı okunamadı: ";
inline constexpr char16_t kUnknownState[] = u"Bilinmeyen durum: ";
inline constexpr char16_t kStarting[] = u"Program başlıyor, ÖKC ile eşleşme sürüyor";
inline constexpr char16_t kNotPaired[] = u"ÖKC ile eşleşilemedi, satış alınmıyor";
inline constexpr char16_t kIdle[] = u"Hazır, ÖKC eşleşmiş, satış dosyaları bekleniyor";
inline constexpr char16_t kPrinting[] = u"Fiş yazdırılıyor";
inline constexpr char16_t kWaitingForRegister[] = u"Bir satışın sonucu için ÖKC bekleniyor";
inline constexpr char16_t kWaitingForOperator[] = u"Bir satışın sonucu için operatörün kararı bekleniyor";
inline constexpr char16_t kDeviceOperation[] = u"Rapor ya da kısım aktarımı sürüyor";
inline constexpr char16_t kStopped[] = u"Program kapatıldı";
inline constexpr char16_t kOpenFor[] = u" sn'dir açık";
inline constexpr char16_t kOverLimit[] = u" (sınır ";
inline constexpr char16_t kSeconds[] = u" sn";
inline constexpr char16_t kStale[] = u"Durum dosyası ";
inline constexpr char16_t kStaleFor[] = u" sn'dir yazılmadı";
inline constexpr char16_t kStaleMeans[] = u"; program çalışmıyor ya da takılmış olabilir. Son durum: ";
inline constexpr char16_t kWrittenAgo[] = u"; durum dosyası ";
inline constexpr char16_t kWrittenAgoEnd[] = u" sn önce yazıldı";
inline constexpr char16_t kLastError[] = u"; son hata: ";

}  // namespace check_text
