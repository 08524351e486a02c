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
inline constexpr char16_t kSaleFileNotRemoved[] =
    u"Cevap dosyası yazıldı, ancak satış dosyası kaldırılamadı (başka bir program açık tutuyor "
    u"olabilir; tekrar denenecek): ";
inline constexpr char16_t kRecordNotWritten[] = u"Satış kaydı veri klasörüne yazılamadı: ";

inline constexpr char16_t kOperatorNotPrintedReason[] = u"(Fiş çıkmadı; operatör kararı)";

// The file system could not tell about a path; nothing is decided until it can.
inline constexpr char16_t kCannotTell[] = u"Dosya durumu okunamadı (tekrar denenecek): ";
// The data folder could not be listed (a drive gone for a moment): every sale waits, none is
// taken for withdrawn.
inline constexpr char16_t kReservedName[] =
    u" satış dosyası olarak alınmadı: init.xml ve NiloOKC ile başlayan adlar programa ayrılmıştır; "
    u"satışı başka bir adla gönderin.";
inline constexpr char16_t kFolderUnreachable[] = u"Veri klasörüne ulaşılamıyor (tekrar denenecek): ";
inline constexpr char16_t kFolderBack[] = u"Veri klasörüne yeniden ulaşıldı: ";
inline constexpr char16_t kRecordDamaged[] =
    u"Satış kaydı bozuk, tamamı okunamadı; ÖKC'ye ne gönderildiği bilinmiyor. Bulunan her satış "
    u"dosyasının sonucunu operatör kağıt rulosuna bakarak verecek. Bozuk kayıt saklandı: ";
inline constexpr char16_t kRecordDamagedNotKept[] =
    u"Bozuk satış kaydının kopyası yazılamadı (tekrar denenecek): ";
inline constexpr char16_t kAskEach[] = u"Sonucu operatöre sorulacak satış dosyaları: ";
inline constexpr char16_t kVoidLeftOpen[] =
    u"ÖKC'de açık kalmış olabilecek fiş iptal ediliyor...";
inline constexpr char16_t kLeftAtStart[] =
    u" program başlamadan önce bırakılmış, ÖKC'ye gönderilmedi; .fail ile cevaplanıyor...";
// Other bytes under the name of a sale whose answer was not written yet: the earlier sale's
// outcome (kDecisionPrinted with its numbers, kDecisionNotPrinted or unknown), then what
// becomes of the new file.
inline constexpr char16_t kReplaced[] =
    u" yerine farklı içerikte yeni bir satış dosyası yazılmış; eski satışın sonucu: ";
inline constexpr char16_t kReplacedOutcomeUnknown[] = u"bilinmiyor";
inline constexpr char16_t kReplacedNewSale[] =
    u". Eski satışın cevabı yazılmadı; yeni dosya ayrı bir satış olarak işlenecek.";
inline constexpr char16_t kReplacedAtStart[] =
    u". Eski satışın cevabı yazılmadı; yeni dosya program başlamadan önce bırakılmış sayılır.";
// Why a sale file's bytes could not be told (after kCannotTell and the path).
inline constexpr char16_t kNotReadable[] = u"dosya okunamadı";
inline constexpr char16_t kNoDigest[] = u"SHA-256 hesaplanamadı";
inline constexpr char16_t kVoidRefused[] =
    u"ÖKC iptal komutunu kabul etmedi; ÖKC'de açık bir fiş kalmış olabilir, cihazdan kontrol "
    u"edin: ";

// The register's numbers cannot decide: the operator does.
inline constexpr char16_t kUndecided[] = u" satışının sonucu ÖKC numaralarından anlaşılamadı: ";
inline constexpr char16_t kAwaitingOperator[] =
    u" satışı için operatörün kararı bekleniyor; soru bir dakika içinde yeniden sorulacak.";
inline constexpr char16_t kQuestionNotShown[] =
    u"Fiş çıktı mı sorusu ekranda açılamadı; her saniye yeniden denenecek. Satış alınmıyor.";
inline constexpr char16_t kDecidedByRegister[] = u"Karar ÖKC'nin: ";
inline constexpr char16_t kDecidedByOperator[] = u"Karar operatörün: ";
inline constexpr char16_t kDecisionPrinted[] = u"fiş çıktı (Z no ";
inline constexpr char16_t kDecisionReceipt[] = u", fiş no ";
inline constexpr char16_t kDecisionNotPrinted[] = u"fiş çıkmadı";
inline constexpr char16_t kOperatorNumbersInvalid[] =
    u"Z no ve fiş no sıfırdan büyük tam sayı olmalıdır.";
inline constexpr char16_t kOperatorOtherZ[] = u"Z no ";
inline constexpr char16_t kOperatorOtherZEnd[] =
    u" olmalıdır: fiş bu Z içinde açıldı ve fiş açıkken Z raporu alınamaz.";
inline constexpr char16_t kOperatorEarlierReceipt[] = u"Fiş no ";
inline constexpr char16_t kOperatorEarlierReceiptEnd[] =
    u" numarasından büyük olmalıdır: o numaraya kadarki fişler bu fiş açılmadan önce çıkmıştı.";

inline constexpr char16_t kWhyDayClosed[] = u"ÖKC'de arada Z raporu alınmış";
inline constexpr char16_t kWhyJumped[] = u"fiş numarası birden fazla ilerlemiş";
inline constexpr char16_t kWhyWentBack[] = u"fiş numarası geri gitmiş";
inline constexpr char16_t kWhyDamaged[] = u"satış kaydı bozuk, ÖKC'ye ne gönderildiği bilinmiyor";
inline constexpr char16_t kWhySilent[] = u"ÖKC 30 saniyedir fiş numaralarını vermiyor";
inline constexpr char16_t kWhyVoided[] =
    u"satış sürerken fiş iptali gönderildi; iptal edilen fiş de numara almış olabilir";

// Shown in the dialog when a click comes while the pairing or a tick still talks to the register.
inline constexpr char16_t kQuestionBusy[] =
    u"Program şu anda ÖKC ile başka bir işi bitiriyor; birkaç saniye sonra yeniden basın.";
inline constexpr char16_t kQuestionTitle[] = u"Fiş çıktı mı?";
inline constexpr char16_t kQuestionHead[] = u" satışının fişi ÖKC'den çıktı mı?";
inline constexpr char16_t kQuestionTotal[] = u"Satış tutarı: ";
inline constexpr char16_t kQuestionTotalUnknown[] = u"Satış tutarı: okunamadı";
inline constexpr char16_t kQuestionBefore[] = u"Fişten önce ÖKC numaraları: Z no ";
inline constexpr char16_t kQuestionBeforeUnknown[] = u"Fişten önce ÖKC numaraları: bilinmiyor";
inline constexpr char16_t kQuestionSeen[] = u"Programın gördüğü: ";
inline constexpr char16_t kQuestionNow[] = u" (şimdi Z no ";
inline constexpr char16_t kQuestionOurs[] = u"Fiş çıktıysa numaraları: Z no ";
inline constexpr char16_t kQuestionOursUnknown[] =
    u"Fiş çıktıysa numaraları bilinmiyor; kağıttaki numaraları girin.";
inline constexpr char16_t kQuestionHint[] =
    u"Kağıt rulosuna bakın. Fiş çıktıysa Z no ve fiş no girip \"Fiş Çıktı\", çıkmadıysa "
    u"\"Fiş Çıkmadı\" seçin.";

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
