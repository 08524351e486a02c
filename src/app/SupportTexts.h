#pragma once
// Texts of what the program keeps for the shop's support: the status file and the kept log.
namespace support_text {

inline constexpr char16_t kOutcomeUnknown[] =
    u"ÖKC fiş numaralarını vermiyor; fişin basılıp basılmadığı ÖKC'ye yeniden sorulacak";
inline constexpr char16_t kStatusNotWritten[] = u"Durum dosyası yazılamadı: ";
inline constexpr char16_t kMetricsNotWritten[] = u"İzleme (metrik) dosyası yazılamadı: ";
inline constexpr char16_t kKeptLogNotWritten[] =
    u"İşlem logu dosyaya yazılamadı (satışlar bundan etkilenmez): ";

}  // namespace support_text
