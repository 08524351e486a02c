#pragma once
// Texts of the sale file checker, exactly as its user reads them.
namespace check_text {

inline constexpr char16_t kUsage[] =
    u"Kullanım: nilo-check [--layout basic|detailed] [--footer METİN] [--decimal , | .] [--strict] [--json] "
    u"DOSYA|KLASÖR...\n"
    u"         nilo-check --destek VERİ_KLASÖRÜ [--output ZIP_DOSYASI]\n"
    u"         nilo-check --version\n"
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
    u"  --destek VERİ_KLASÖRÜ    destek paketi: son 14 günün logları, durum, ayar ve kayıt dosyaları,\n"
    u"                           son 50 başarısız satışın nedeni ve sürümler tek ZIP dosyasında;\n"
    u"                           müşteri numaraları (TCKN, VKN) yıldızlanır. Varsayılan yer: veri\n"
    u"                           klasörünün içi (NiloDestek-....zip)\n"
    u"  --output ZIP_DOSYASI     destek paketinin yazılacağı dosya\n"
    u"  --version                sürümü ve mimariyi yaz\n"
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
inline constexpr char16_t kBundleWithPaths[] = u"--destek ile satış dosyası denetlenmez; ikisini ayrı çalıştırın";
inline constexpr char16_t kOutputWithoutBundle[] = u"--output yalnızca --destek ile kullanılır";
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
inline constexpr char16_t kFolderUnreadable[] = u"Veri klasörü okunamıyor, satış alınmıyor";
inline constexpr char16_t kRecordDamaged[] =
    u"Satış kaydı bozuk bulundu; operatör bekleyen satış dosyalarına tek tek karar veriyor";
inline constexpr char16_t kAnswerOwed[] = u"Bir satışın yanıtı henüz yazılamadı, yeniden deneniyor";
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

// The support bundle (--destek).
namespace check_text {

inline constexpr char16_t kBundleNoFolder[] = u"Veri klasörü bulunamadı: ";
inline constexpr char16_t kBundleNotWritten[] =
    u"Destek paketi yazılamadı (--output ile yazılabilir bir yer verin): ";
inline constexpr char16_t kBundleWritten[] = u"Destek paketi yazıldı: ";
inline constexpr char16_t kBundleTitle[] = u"Nilo ÖKC Sync destek paketi";
inline constexpr char16_t kBundleMade[] = u"Oluşturma zamanı: ";
inline constexpr char16_t kBundleDataFolder[] = u"Veri klasörü: ";
inline constexpr char16_t kBundleChecker[] = u"nilo-check: ";
inline constexpr char16_t kBundleProgram[] = u"Nilo.exe sürümü: ";
inline constexpr char16_t kBundleLibrary[] = u"libArExternalEasy.dll sürümü: ";
inline constexpr char16_t kBundleWindows[] = u"Windows: ";
inline constexpr char16_t kBundleCodePage[] = u", ANSI kod sayfası ";
inline constexpr char16_t kBundleDecimal[] = u", ondalık ayırıcı '";
inline constexpr char16_t kBundleNoVersion[] = u"(sürüm bilgisi yok ya da dosya yok)";
inline constexpr char16_t kBundleNotOnThisSystem[] = u"(bu sürüm okuyamaz; paketi Windows'taki nilo-check.exe ile yapın)";
inline constexpr char16_t kBundleStatusKey[] = u"Durum dosyası ";
inline constexpr char16_t kBundleLogs[] = u"Son 14 günün işlem logları: ";
inline constexpr char16_t kBundleReasons[] = u"Başarısız satış nedeni (.fail.txt) klasörde: ";
inline constexpr char16_t kBundleReasonsTaken[] = u", pakette en son ";
inline constexpr char16_t kBundleSaleFiles[] = u"Bekleyen satış dosyası (.xml): ";
inline constexpr char16_t kBundleSaleFilesLeftOut[] =
    u"Satış dosyaları pakete konmaz: müşterinin adını ve adresini taşırlar.";
inline constexpr char16_t kBundleContents[] = u"Paketteki dosyalar:";
inline constexpr char16_t kBundleBytes[] = u" bayt)";
inline constexpr char16_t kBundleTooLarge[] = u"Çok büyük, pakete konmadı: ";
inline constexpr char16_t kBundleMissing[] = u"Klasörde yok: ";
inline constexpr char16_t kBundleUnreadable[] = u"Okunamadı: ";
inline constexpr char16_t kBundleMasked[] = u"Yıldızlanan müşteri numarası (TCKN/VKN, 10-11 hane): ";
inline constexpr char16_t kVersionLine[] = u"nilo-check ";

}  // namespace check_text
