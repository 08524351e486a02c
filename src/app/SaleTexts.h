#pragma once
// Texts of the sale receipt, exactly as the operator sees them.
namespace sale_text {

inline constexpr char16_t kSaleStarting[] = u" satış fişi başlatılıyor...";
inline constexpr char16_t kInvoiceStarting[] = u" satış faturası başlatılıyor...";
inline constexpr char16_t kItemRefused[] = u"Stok gönderimi başarızız...";
inline constexpr char16_t kLineDiscountRefused[] = u"Ürün indirim gönderimi başarızız...";
inline constexpr char16_t kRule[] = u"---------------------";
inline constexpr char16_t kDiscountSuffix[] = u" İndirim)";
inline constexpr char16_t kReceiptDiscount[] = u"GENEL İNDİRİM (";
inline constexpr char16_t kNoSubtotal[] = u"Ara toplam alınamıyor";
inline constexpr char16_t kSubtotal[] = u"ARA TOPLAM ";
inline constexpr char16_t kUntaxed[] = u"MATRAHSIZ ";
inline constexpr char16_t kCard[] = u"K.KARTI (";
inline constexpr char16_t kCash[] = u"NAKİT ";
inline constexpr char16_t kOpenAccount[] = u"AÇIKH ";
inline constexpr char16_t kPaymentRefused[] = u"Tahsilat gönderimi başarızız...";
inline constexpr char16_t kClosing[] = u"Sonlandırılıyor...";

inline constexpr char16_t kFailurePrefix[] = u"Yazdırma işlemi hatalı... ";
inline constexpr char16_t kNotReadReason[] = u"(Fiş bilgisi XML datadan okunamadı)";
inline constexpr char16_t kInvoiceNumberReason[] = u"(Fatura numarası geçersiz)";
inline constexpr char16_t kAbortedReason[] = u"(Beklenmeyen program hatası)";
inline constexpr char16_t kRecordReason[] = u"(Satış kaydı veri klasörüne yazılamadı)";
inline constexpr char16_t kNotCompletedReason[] = u"(Fiş ÖKC'de tamamlanmadı)";
inline constexpr char16_t kInterruptedReason[] = u"(Satış yarıda kaldı, fiş ÖKC'de tamamlanmadı)";

// What the register's own numbers showed, and what follows from it.
inline constexpr char16_t kNumbersNotRead[] =
    u"ÖKC fiş numaralarını vermedi; fiş ürün gönderilmeden kapatılıyor...";
inline constexpr char16_t kCompletedAnyway[] = u"Hata alındı, ancak fiş ÖKC'de tamamlandı: ";
inline constexpr char16_t kCompletedFound[] = u"Fiş ÖKC'de tamamlanmış: fiş no ";
inline constexpr char16_t kNotAdvanced[] = u"Fiş ÖKC'de tamamlanmadı (son fiş no ";
inline constexpr char16_t kDayClosedMeanwhile[] =
    u"Dikkat: ÖKC'de Z raporu alınmış, fişin durumu numaralardan anlaşılamıyor; kağıt rulosunu "
    u"kontrol edin.";
inline constexpr char16_t kOutcomeChecking[] = u" satışının sonucu ÖKC ile kontrol ediliyor...";
inline constexpr char16_t kAbortedInFlight[] =
    u"Beklenmeyen program hatası; satışın sonucu ÖKC'ye sorulacak...";
inline constexpr char16_t kInterruptedFound[] = u"Yarım kalan satış bulundu: ";
inline constexpr char16_t kNothingSentYet[] =
    u"Satış fiş açılırken kesilmiş, ÖKC'ye ürün gönderilmemişti; açık fiş iptal ediliyor...";
inline constexpr char16_t kAnswerNotWritten[] =
    u"Fiş yazdırıldı, ancak cevap dosyası yazılamadı (tekrar denenecek): ";
inline constexpr char16_t kFailNotWritten[] =
    u"Satış yazdırılmadı, ancak .fail dosyası oluşturulamadı (tekrar denenecek): ";
inline constexpr char16_t kAnswerWritten[] = u"Cevap dosyası yazıldı: ";
inline constexpr char16_t kRecordNotWritten[] = u"Satış kaydı veri klasörüne yazılamadı: ";

inline constexpr char16_t kBalloonPrinted[] = u" numaralı fiş, cihaza başarı ile iletildi...";
inline constexpr char16_t kBalloonFailed[] = u"İşlem fişi iletiminde hata...";

// Device texts (folded ASCII, sent as they stand).
inline constexpr char kProductsHeader[] = "URUNLER";
inline constexpr char kLineDiscountsHeader[] = "URUN INDIRIMLERI";
inline constexpr char kReceiptDiscountsHeader[] = "GENEL INDIRIMLER";
inline constexpr char kReceiptDiscountText[] = "INDIRIM 1";
inline constexpr char kCardPayment[] = "K.KARTI";
inline constexpr char kCashPayment[] = "NAKIT";
inline constexpr char kOpenAccountPayment[] = "ACIK HESAP";

}  // namespace sale_text
