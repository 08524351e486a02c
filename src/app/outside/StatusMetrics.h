#pragma once
// Metrics\nilo_okc.prom in the data folder: what NiloOKC.status says, in the Prometheus text
// format that windows_exporter's textfile collector reads (UTF-8, LF, no timestamps), written
// with the status file. Counters count from the process start; a restart shows in the start time.
#include <cstdint>
#include <string>
#include <string_view>

struct ProgramStatus;

inline constexpr char16_t kMetricsFolderName[] = u"Metrics";
inline constexpr char16_t kMetricsFileName[] = u"nilo_okc.prom";

struct MetricText {
  std::string_view name;
  std::string_view type;  // "gauge" or "counter"
  std::string_view help;  // UTF-8
};

// Every metric, in the order the file holds them, for the file and the format page's test.
inline constexpr MetricText kStatusMetrics[] = {
    {"nilo_okc_build_info", "gauge", "Programın sürümü ve mimarisi; değeri hep 1."},
    {"nilo_okc_start_time_seconds", "gauge", "Programın başladığı an, Unix saniyesi."},
    {"nilo_okc_state", "gauge", "Durum dosyasındaki Durum: o anki durumun serisi 1, ötekiler 0."},
    {"nilo_okc_register_paired", "gauge", "ÖKC ile eşleşilmişse 1, değilse 0."},
    {"nilo_okc_operator_waiting", "gauge", "Bir satışın sonucu için operatörün kararı bekleniyorsa 1."},
    {"nilo_okc_open_sale_since_seconds", "gauge",
     "Sonucu açık kalan satışın açık kaldığı an, Unix saniyesi; açık satış yoksa 0."},
    {"nilo_okc_answers_total", "counter", "Program başladığından beri verilen yanıtlar, done ve fail ayrı."},
    {"nilo_okc_failures_total", "counter", "Program başladığından beri verilen .fail yanıtları, sebep koduna göre."},
    {"nilo_okc_last_answer_time_seconds", "gauge", "Son yanıtın verildiği an, Unix saniyesi; yanıt yoksa 0."},
    {"nilo_okc_sale_files_waiting", "gauge",
     "Programın son bakışında veri klasöründe yanıt bekleyen .xml satış dosyaları."},
    {"nilo_okc_status_write_time_seconds", "gauge", "Durum dosyasının ve bu dosyanın yazıldığı an, Unix saniyesi."},
};

// The whole file. paired: the program's pairing flag (a closed program holds no pairing);
// writeUnixSeconds: the moment of this write.
std::string StatusMetricsText(const ProgramStatus& status, bool paired, std::int64_t writeUnixSeconds);

// A label value as the format wants it: backslash, double quote and line feed escaped.
std::string MetricLabelValue(std::string_view utf8);
