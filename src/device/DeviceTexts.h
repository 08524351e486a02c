#pragma once
// Texts of the pairing and the daily reports, exactly as the operator sees them.
namespace device_text {

// Status line prefixes: the mark and two no-break spaces.
inline constexpr char16_t kSuccessPrefix[] = u"[+]\u00A0\u00A0";
inline constexpr char16_t kFailurePrefix[] = u"[-]\u00A0\u00A0";
inline constexpr char16_t kStatusSeparator[] = u" :  ";

inline constexpr char16_t kPairingStarted[] = u"Cihazla eşleşme başlatıldı...";
inline constexpr char16_t kReadingVatRates[] = u"Cihaz KDV bilgileri alınıyor...";
inline constexpr char16_t kReadingSections[] = u"Cihaz Kısım bilgileri alınıyor...";
inline constexpr char16_t kSectionVatLabel[] = u" - KDV Oranı: %";

inline constexpr char16_t kPortNotOpened[] = u"Bağlantı noktası açılamadı...";
inline constexpr char16_t kDeviceIdRejected[] = u"Cihaz ID doğrulaması başarısız...";
inline constexpr char16_t kServiceNotStarted[] = u"Servis başlatılamadı...";
inline constexpr char16_t kPaired[] = u"Eşleşme başarı ile tamamlandı...";
inline constexpr char16_t kNotPaired[] = u"Eşleşme başarısız...";
inline constexpr char16_t kPairingCancelled[] = u"Eşleme işlemi iptal edildi...";
inline constexpr char16_t kPairingTimedOut[] = u"Eşleme işlemi zaman aşımına uğradı ...";
// Our own addition: the register was off or its cable out; it is asked again on its own.
inline constexpr char16_t kAskingAgain[] =
    u"ÖKC yanıt vermedi (kapalı ya da kablosu takılı değil olabilir); ÖKC 30 saniyede bir "
    u"yeniden sorulacak, açıldığında eşleşme kendiliğinden tamamlanır.";
inline constexpr char16_t kRegisterCameBack[] = u"ÖKC yanıt verdi; eşleşme tamamlanıyor...";

inline constexpr char16_t kBalloonPaired[] = u"Eşleşme başarılı. Cihaz, GMP3 işleme hazır.";
inline constexpr char16_t kBalloonNotPaired[] =
    u"Eşleşme başarısız. Uygulama ayarları kontrol edin.";

inline constexpr char16_t kInitDoneNotWritten[] = u"init.done yazılamadı: ";
inline constexpr char16_t kInitFailNotWritten[] = u"init.fail yazılamadı: ";

inline constexpr char16_t kBusy[] = u"GMP3 İşlem devam ediyor. Tamamlanmasını bekleyin...";

}  // namespace device_text
