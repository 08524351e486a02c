#pragma once
// Texts of the application shell, exactly as the operator sees them.
// Captions join their words with no-break spaces (U+00A0).
namespace shell_text {

inline constexpr char16_t kCaptionStarting[] =
    u"Velto\u00A0Yazılım\u00A0-\u00A0Nilo\u00A0ÖKC\u00A0Sync\u00A0-\u00A0Başlatılıyor";
inline constexpr char16_t kCaptionNormal[] = u"Velto\u00A0Yazılım\u00A0-\u00A0Nilo\u00A0ÖKC\u00A0Sync";
inline constexpr char16_t kCaptionRestarting[] =
    u"Velto\u00A0Yazılım\u00A0-\u00A0Nilo\u00A0ÖKC\u00A0Sync\u00A0-\u00A0Yeniden\u00A0Başlatılıyor";

inline constexpr char16_t kSyncButton[] = u"ÖKC\rSYNC";
inline constexpr char16_t kVersionPrefix[] = u"Ver. ";
inline constexpr char16_t kNoHostApplication[] = u"Yüklü Velto Uygulaması Bulunamadı";
// Our own addition: a handler that ended unexpectedly; the program goes on.
inline constexpr char16_t kHandlerFailed[] =
    u"Beklenmeyen bir hata oluştu, işlem yarıda kaldı; uygulama çalışmaya devam ediyor";

// Our own addition: Windows is shutting down or the user signs out.
inline constexpr char16_t kSessionEnding[] = u"Windows oturumu kapanıyor; ayarlar ve durum kaydediliyor.";

inline constexpr char16_t kReportWarning[] =
    u"Z Raporu,  yönetici  yetkileri  ile  giriş  gerektiren  ve  günde  sadece  bir  kez  "
    u"alınabilen  bir\rrapordur.  Tekrar  raporlama  talepleri  cihaz  tarafından  "
    u"reddedilecektir...";

inline constexpr char16_t kLogSaved[] = u"Log bilgisi kaydedildı. ";
inline constexpr char16_t kLogNotSaved[] = u"Log bilgisi kaydı yapılamadı...";

inline constexpr char16_t kBalloonTitle[] = u"Velto - Nilo ÖKC Sysnc";

// Our own addition for a fault the shell must not hide.
inline constexpr char16_t kVersionUnreadable[] = u"Sürüm bilgisi okunamadı: ";

// Without its data folder the program can answer no sale: it says why and ends.
inline constexpr char16_t kDataFolderNameRefused[] =
    u"Veri klasörünün adı bilgisayar adı ve kullanıcı adından oluşur; bu adlarda \\, /, : ya da .. "
    u"bulunamaz. Program kapatılıyor. Ad: ";
inline constexpr char16_t kDataFolderNotCreated[] = u"Veri klasörü oluşturulamadı; program kapatılıyor: ";

// Anyone who can drop a file into the data folder prints real fiscal receipts.
inline constexpr char16_t kFolderOpenToOthers[] = u"Dikkat: veri klasörüne başka kullanıcılar da yazabiliyor: ";
inline constexpr char16_t kFolderOpenToOthersEnd[] =
    u". Oraya satış dosyası bırakan herkes gerçek mali fiş yazdırabilir. Klasörün Özellikler > Güvenlik "
    u"sekmesinden bu grupların yazma iznini kaldırın; yalnızca kasiyer, satış programının hesabı, SYSTEM ve "
    u"Administrators kalsın: ";

// The data folder is not where a power cut leaves its files whole.
inline constexpr char16_t kVolumeNotNtfs[] = u"Dikkat: veri klasörü NTFS olmayan bir diskte (";
inline constexpr char16_t kVolumeNotNtfsEnd[] =
    u"); elektrik kesintisinde satış kaydı ve cevap dosyaları bozulabilir. Veri klasörünü kasanın "
    u"NTFS diskine alın: ";
inline constexpr char16_t kVolumeNetwork[] =
    u"Dikkat: veri klasörü bir ağ paylaşımında; elektrik kesintisinde satış kaydı ve cevap "
    u"dosyaları bozulabilir. Veri klasörünü kasanın NTFS diskine alın: ";

}  // namespace shell_text
