#pragma once
// Texts of the settings file and of the code page conversions: our own additions for faults the
// operator must not miss.
namespace settings_text {

inline constexpr char16_t kSettingsNotRead[] =
    u"Ayar dosyası okunamadı; varsayılan ayarlar kullanılıyor: ";
inline constexpr char16_t kComPortRefused[] =
    u"Ayar dosyasındaki bağlantı portu geçersiz: en çok 3 rakam olmalı.";
inline constexpr char16_t kDeviceIdRefused[] =
    u"Ayar dosyasındaki ÖKC cihazı ID numarası 12 karakterden uzun.";
inline constexpr char16_t kSettingsNotSaved[] = u"Ayarlar kaydedilemedi: ";
// "...: 11 karakterlik metnin 8. karakterinde"; the text itself is never shown.
inline constexpr char16_t kDeviceTextNotConverted[] =
    u"Metin sistem kod sayfasına çevrilemedi, cihaza boş gönderildi: ";
inline constexpr char16_t kDeviceTextNotConvertedAt[] = u" karakterlik metnin ";
inline constexpr char16_t kDeviceTextNotConvertedEnd[] = u". karakterinde";
inline constexpr char16_t kDeviceTextNotRead[] = u"Cihazdan gelen metin çevrilemedi: ";

}  // namespace settings_text
