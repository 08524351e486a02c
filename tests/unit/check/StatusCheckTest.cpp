// nilo-check --durum over a table of status files: the exit status of the monitoring-plugin
// convention, the one line of text and the performance data after "|".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CheckHarness.h"
#include "check/StatusCheck.h"
#include "fakes/AppHarness.h"

namespace {

// A status file as the program writes it (Windows-1254, CR LF), from its keys.
std::string StatusFile(const std::string& state, const std::string& more = {}) {
  return "Surum=1.0.0.7\r\nMimari=x64\r\nBaslangic=2026-03-07 08:00:00\r\nDurum=" + state +
         "\r\nTarih=2026-03-07\r\nBugunDone=5\r\nBugunFail=1\r\n" + more;
}

std::string Open(const std::string& name, const std::string& since, const std::string& written) {
  return "AcikSatis=" + name + "\r\nAcikSatisBaslangic=" + since + "\r\nYazmaZamani=" + written + "\r\n";
}

struct StatusCase {
  const char* what;
  std::optional<std::string> file;  // none written when empty
  std::int64_t ageSeconds;
  std::vector<std::string> options;  // after --durum FOLDER
  int status;
  std::vector<std::string> inText;
  std::string perf;  // after " | "; empty: none
};

TEST(StatusCheck, ATableOfStatusFilesGivesThePluginStatusTextAndPerformanceData) {
  const std::string written = "YazmaZamani=2026-03-07 09:01:30\r\n";
  const StatusCase cases[] = {
      {"ready", StatusFile("HAZIR", written), 12, {}, 0,
       {"NILO OK - Hazır, ÖKC eşleşmiş", "durum dosyası 12 sn önce yazıldı"},
       "yas=12s;;180 operator_bekleme=0s;300 acik_satis=0s;300 bugun_done=5 bugun_fail=1"},
      {"printing", StatusFile("FIS_YAZDIRILIYOR", "Satis=s1.xml\r\n" + written), 1, {}, 0,
       {"NILO OK - Fiş yazdırılıyor: s1.xml"}, "yas=1s;;180 operator_bekleme=0s;300 acik_satis=0s;300 bugun_done=5 bugun_fail=1"},
      {"a report", StatusFile("RAPOR_VEYA_KISIM_AKTARIMI", written), 3, {}, 0, {"NILO OK - Rapor"}, ""},
      {"starting", StatusFile("BASLIYOR", written), 3, {}, 1, {"NILO WARNING - Program başlıyor"}, ""},
      {"not paired, with the pairing's status line",
       StatusFile("ESLESMEDI", "SonHata=[-]  -3 :  Ka\xF0\xFDt yok\r\n" + written), 5, {}, 2,
       {"NILO CRITICAL - ÖKC ile eşleşilemedi", "son hata: [-]  -3 :  Kağıt yok"}, ""},
      {"closed, however old", StatusFile("KAPANDI", written), 86400, {}, 2,
       {"NILO CRITICAL - Program kapatıldı", "durum dosyası 86400 sn önce yazıldı"}, ""},
      {"not written for too long", StatusFile("HAZIR", written), 181, {}, 2,
       {"NILO CRITICAL - Durum dosyası 181 sn'dir yazılmadı (sınır 180 sn)", "Son durum: Hazır"},
       "yas=181s;;180 operator_bekleme=0s;300 acik_satis=0s;300 bugun_done=5 bugun_fail=1"},
      {"the same age under a longer limit", StatusFile("HAZIR", written), 181, {"--eski", "600"}, 0, {"NILO OK"},
       "yas=181s;;600 operator_bekleme=0s;300 acik_satis=0s;300 bugun_done=5 bugun_fail=1"},
      {"the operator asked a while ago",
       StatusFile("OPERATOR_BEKLENIYOR", Open("s1.xml", "2026-03-07 09:00:00", "2026-03-07 09:01:30")), 10, {}, 0,
       {"NILO OK - Bir satışın sonucu için operatörün kararı bekleniyor: s1.xml, 100 sn'dir açık"},
       "yas=10s;;180 operator_bekleme=100s;300 acik_satis=100s;300 bugun_done=5 bugun_fail=1"},
      {"the operator asked too long ago",
       StatusFile("OPERATOR_BEKLENIYOR", Open("s1.xml", "2026-03-07 08:56:00", "2026-03-07 09:01:00")), 30, {}, 1,
       {"NILO WARNING", "s1.xml, 330 sn'dir açık (sınır 300 sn)"},
       "yas=30s;;180 operator_bekleme=330s;300 acik_satis=330s;300 bugun_done=5 bugun_fail=1"},
      {"the register silent too long, across midnight",
       StatusFile("OKC_BEKLENIYOR", Open("s2.xml", "2026-03-06 23:57:59", "2026-03-07 00:03:00")), 0, {}, 1,
       {"NILO WARNING - Bir satışın sonucu için ÖKC bekleniyor: s2.xml, 301 sn'dir açık"},
       "yas=0s;;180 operator_bekleme=0s;300 acik_satis=301s;300 bugun_done=5 bugun_fail=1"},
      {"the same under a longer operator limit",
       StatusFile("OPERATOR_BEKLENIYOR", Open("s1.xml", "2026-03-07 08:56:00", "2026-03-07 09:01:00")), 30,
       {"--operator", "600"}, 0, {"NILO OK"},
       "yas=30s;;180 operator_bekleme=330s;600 acik_satis=330s;600 bugun_done=5 bugun_fail=1"},
      {"no file", std::nullopt, 0, {}, 3, {"NILO UNKNOWN - Durum dosyası yok: "}, ""},
      {"no state in it", std::string("Surum=1.0\r\n"), 0, {}, 3, {"NILO UNKNOWN - Durum dosyasında Durum satırı yok"}, ""},
      {"a state of a newer program", StatusFile("YENI_BIR_DURUM", written), 0, {}, 3,
       {"NILO UNKNOWN - Bilinmeyen durum: YENI_BIR_DURUM"}, ""},
      {"a limit that is no number", StatusFile("HAZIR", written), 0, {"--eski", "3dk"}, 3,
       {"NILO UNKNOWN - --eski seçeneğinin değeri 1 ya da daha büyük"}, ""},
      {"an option of the sale check", StatusFile("HAZIR", written), 0, {"--json"}, 3,
       {"NILO UNKNOWN - --durum ile kullanılamayan seçenek ya da fazla değer: --json"}, ""},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.what);
    CheckHarness check;
    TempFolder data;
    const std::u16string path = data.PathOf(u"NiloOKC.status");
    if (c.file) {
      ASSERT_TRUE(check.files.WriteFile(path, *c.file));
      const auto written = check.files.UnixMsOf(check.files.ProbeFile(path).stamp);
      ASSERT_TRUE(written);
      check.clock.SetUnixMs(*written + c.ageSeconds * 1000 + 400);
    }
    std::vector<std::string> args = {"--durum", ToPosixPath(data.Path())};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CheckOutput output = check.Run(args);
    EXPECT_EQ(output.status, c.status) << output.out;
    ASSERT_FALSE(output.out.empty());
    EXPECT_EQ(output.out.find('\n'), output.out.size() - 1) << "one line: " << output.out;
    for (const std::string& part : c.inText) EXPECT_NE(output.out.find(part), std::string::npos) << output.out;
    const std::size_t bar = output.out.find(" | ");
    if (!c.perf.empty()) {
      ASSERT_NE(bar, std::string::npos) << output.out;
      EXPECT_EQ(output.out.substr(bar + 3), c.perf + "\n");
    }
    if (c.status == 3) EXPECT_EQ(bar, std::string::npos) << "nothing measured: " << output.out;
  }
}

TEST(StatusCheck, EveryStateTheProgramWritesHasALevel) {
  for (const RunState state : kRunStates) EXPECT_TRUE(LevelOfState(state)) << RunStateId(state);
}

TEST(StatusCheck, ReadsTheFileTheProgramWrites) {
  AppHarness app;
  StartStatus(app.ctx);
  app.ctx.flags.DeviceReady = true;
  SetRunState(app.ctx, RunState::Idle);
  CheckHarness check;
  check.clock.SetUnixMs(check.files.UnixMsOf(check.files.ProbeFile(app.ctx.DataPath(kStatusFileName)).stamp).value());
  const CheckOutput output = check.Run({"--durum", ToPosixPath(app.ctx.DataFolder)});
  EXPECT_EQ(output.status, 0) << output.out;
  EXPECT_EQ(output.out.rfind("NILO OK - Hazır", 0), 0u) << output.out;
  StopStatus(app.ctx);
  EXPECT_EQ(check.Run({"--durum", ToPosixPath(app.ctx.DataFolder)}).status, 2);
}

}  // namespace
