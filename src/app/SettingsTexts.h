#pragma once
// Texts of the settings file and of the code page conversions: our own additions for faults the
// operator must not miss.
namespace settings_text {

inline constexpr char16_t kSettingsNotRead[] =
    u"Ayar dosyası okunamadı; varsayılan ayarlar kullanılıyor: ";
inline constexpr char16_t kSettingsNotSaved[] = u"Ayarlar kaydedilemedi: ";
inline constexpr char16_t kDeviceTextNotConverted[] =
    u"Metin sistem kod sayfasına çevrilemedi, cihaza boş gönderildi: ";
inline constexpr char16_t kDeviceTextNotRead[] = u"Cihazdan gelen metin çevrilemedi: ";

}  // namespace settings_text
