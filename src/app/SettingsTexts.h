#pragma once
// Texts of the settings file handling; our own additions for faults the operator must not miss.
namespace settings_text {

inline constexpr char16_t kSettingsNotRead[] =
    u"Ayar dosyası okunamadı; varsayılan ayarlar kullanılıyor: ";
inline constexpr char16_t kSettingsNotSaved[] = u"Ayarlar kaydedilemedi: ";

}  // namespace settings_text
