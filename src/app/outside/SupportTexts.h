#pragma once
// Texts of what the program keeps for the shop's support: the status file and the kept log.
namespace support_text {

inline constexpr char16_t kOutcomeUnknown[] =
    u"ÖKC fiş numaralarını vermiyor; fişin basılıp basılmadığı ÖKC'ye yeniden sorulacak";
inline constexpr char16_t kStatusNotWritten[] = u"Durum dosyası yazılamadı: ";
inline constexpr char16_t kMetricsNotWritten[] = u"İzleme (metrik) dosyası yazılamadı: ";
inline constexpr char16_t kKeptLogNotWritten[] =
    u"İşlem logu dosyaya yazılamadı (satışlar bundan etkilenmez): ";

// The first line of every start in the kept log.
inline constexpr char16_t kSetupStart[] = u"Başlangıç: Nilo ÖKC Sync ";
inline constexpr char16_t kSetupCodePage[] = u", ANSI kod sayfası ";
inline constexpr char16_t kSetupDecimal[] = u", ondalık ayırıcı '";
inline constexpr char16_t kUnknown[] = u"(okunamadı)";
inline constexpr char16_t kNoFileVersion[] = u"(sürüm bilgisi yok ya da dosya yok)";

}  // namespace support_text
