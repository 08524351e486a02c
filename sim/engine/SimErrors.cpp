#include "SimErrors.h"

namespace sim {
namespace {

struct CodeText {
  int code;
  const char* text;
};

constexpr CodeText kTexts[] = {
    {err::kOk, "İşlem başarılı"},
    {err::kInvalidArgument, "Geçersiz parametre"},
    {err::kMissingArgument, "Eksik parametre"},
    {err::kCommunication, "Cihazla iletişim kurulamadı"},
    {err::kPortNotFound, "Seri bağlantı noktası bulunamadı"},
    {err::kPortAlreadyOpen, "Seri bağlantı noktası zaten açık"},
    {err::kNoSerialInterface, "Tanımlı seri bağlantı yok"},
    {err::kInvalidDeviceId, "Geçersiz cihaz kimliği"},
    {err::kDeviceAlreadyAdded, "Cihaz zaten tanımlı"},
    {err::kNoDevice, "Tanımlı cihaz yok"},
    {err::kUnknownDevice, "Cihaz tanımlı değil"},
    {err::kServiceNotStarted, "Servis başlatılmadı"},
    {err::kBadIndex, "Geçersiz sıra numarası"},
    {err::kBadVatIndex, "Geçersiz KDV numarası"},
    {err::kBadSectionName, "Geçersiz kısım adı"},
    {err::kZReportRequired, "Kısım değişikliği için önce Z raporu alınmalı"},
    {err::kWrongPassword, "Yönetici şifresi hatalı"},
    {err::kAdminRequired, "Yönetici girişi gerekli"},
    {err::kReceiptOpen, "Açık fiş var"},
    {err::kBadHandle, "Geçersiz fiş numarası"},
    {err::kReceiptVoided, "Fiş iptal edildi"},
    {err::kNoOpenReceipt, "Açık fiş yok"},
    {err::kBadItem, "Geçersiz ürün bilgisi"},
    {err::kBadSection, "Geçersiz kısım"},
    {err::kBasketEmpty, "Fişte ürün yok"},
    {err::kPaymentStarted, "Ödeme başladıktan sonra fiş değiştirilemez"},
    {err::kAdjustmentTooLarge, "İndirim tutarı fiş toplamını aşıyor"},
    {err::kBadAmount, "Geçersiz tutar"},
    {err::kBadPaymentType, "Geçersiz ödeme tipi"},
    {err::kAlreadyPaid, "Fiş tutarı zaten ödendi"},
    {err::kNothingToVoid, "İptal edilecek fiş yok"},
    {err::kClosedUnpaid, "Ödemesi tamamlanmayan fiş iptal edildi"},
    {err::kItemsNotPrinted, "Ürünler yazdırılmadan ara toplam veya ödeme alınamaz"},
    {err::kZAlreadyTaken, "Günlük Z raporu daha önce alındı"},
    {err::kInternal, "Simülatör iç hatası"},
};

constexpr const char* kUnknownText = "Tanımlanmamış hata";

}  // namespace

const char* ErrorText(int code) {
  for (const CodeText& entry : kTexts) {
    if (entry.code == code) return entry.text;
  }
  return kUnknownText;
}

}  // namespace sim
