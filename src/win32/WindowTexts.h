#pragma once
// Captions of the main window's controls and the tray, exactly as the operator sees them.
namespace window_text {

inline constexpr wchar_t kLabel1[] = L"Bağlantı Portu (COM)";
inline constexpr wchar_t kLabel2[] = L"ÖKC Cihazı ID Numarası";
inline constexpr wchar_t kShowProccMsg[] = L"İşlemler için uyarı mesajı görüntüle";

inline constexpr const wchar_t* kPages[4] = {L"İşlem Logları", L"Cihaz Ayarları", L"Kısım Tablosu",
                                             L"Mali Raporlar"};

inline constexpr wchar_t kLogTemizleBtn[] = L"LOG GEÇMİŞİNİ TEMİZLE";
inline constexpr wchar_t kLogKaydetBtn[] = L"LOG GEÇMİŞİNİ KAYDET";

inline constexpr wchar_t kTimeoutPanel[] = L" Tahsilat Zaman Aşımı (Saniye)";
inline constexpr wchar_t kMethodPanel[] = L" Fiş Yazdırma Metodu";
inline constexpr wchar_t kFooterPanel[] = L" Fiş Dip Notu";
inline constexpr wchar_t kMethodBasic[] = L"Temel İçerikli Fiş";
inline constexpr wchar_t kMethodDetailed[] = L"Detaylı İçerikli Fiş";
inline constexpr wchar_t kVarsayilanBtn[] = L"VARSAYILAN AYARLAR";
inline constexpr wchar_t kUygulaBtn[] = L"DEĞİŞİKLİKLERİ UYGULA";

inline constexpr wchar_t kDepartIptalBtn[] = L"DEĞİŞİKLİKLERİ İPTAL ET";
inline constexpr wchar_t kDepartIletBtn[] = L"DEĞİŞİKLİKLERİ CİHAZA İLET";

inline constexpr wchar_t kZRaporBtn[] = L"GÜNLÜK Z RAPORU";
inline constexpr wchar_t kXRaporBtn[] = L"GÜNLÜK X RAPORU";
inline constexpr wchar_t kWarningTitle[] = L"Uyarı";
inline constexpr wchar_t kPasswordTitle[] = L"ÖKC yönetici şifresi";

inline constexpr wchar_t kTrayOpen[] = L"Uygulamayı Aç";
inline constexpr wchar_t kTrayExit[] = L"Çıkış";
inline constexpr wchar_t kBalloonTitle[] = L"Velto - Nilo ÖKC Sysnc";

}  // namespace window_text
