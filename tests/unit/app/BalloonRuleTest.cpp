// The balloon rule for every operation that reports one: the text is always set, the balloon
// is shown only while the check box is ticked.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/register/Pairing.h"
#include "app/register/Reports.h"
#include "app/sale/SaleReceipt.h"
#include "common/Utf.h"
#include "fakes/AppHarness.h"

namespace {

std::string Example(const std::string& name) {
  std::ifstream in(std::string(NILO_FIXTURES_DIR) + "/../../examples/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Sale(AppHarness& app, const std::string& example) {
  app.PutDataFile(u"s1.xml", Example(example));
  app.road.ProcessNextSale();
}

TEST(BalloonRule, ShownOnlyWhileTheCheckBoxIsTicked) {
  struct Case {
    const char* name;
    std::string config;
    void (*run)(AppHarness&);
    std::u16string text;
  };
  const Case cases[] = {
      {"paired", "", [](AppHarness& app) { app.pairing.ConnectToDevice(); },
       u"Eşleşme başarılı. Cihaz, GMP3 işleme hazır."},
      {"not paired", "result AR_config_add_serial_interface = -5",
       [](AppHarness& app) { app.pairing.ConnectToDevice(); }, u"Eşleşme başarısız. Uygulama ayarları kontrol edin."},
      {"X report", "", [](AppHarness& app) { PrintXReport(app.ctx); }, u"X Raporu başarı ile yazdırıldı..."},
      {"X report failed", "result AR_print_daily_Xreport = -81", [](AppHarness& app) { PrintXReport(app.ctx); },
       u"Hata: X Raporu yazdırılamadı..."},
      {"Z report", "",
       [](AppHarness& app) {
         app.view.texts[Control::Edit4] = u"1234";
         PrintZReport(app.ctx);
       },
       u"Z Raporu başarı ile yazdırıldı..."},
      {"sale printed", "receiptno = 40", [](AppHarness& app) { Sale(app, "01-plain-sale.xml"); },
       u"41 numaralı fiş, cihaza başarı ile iletildi..."},
      {"sale refused", "", [](AppHarness& app) { Sale(app, "04-refused-no-payment.xml"); },
       u"İşlem fişi iletiminde hata..."},
  };
  for (const Case& c : cases) {
    for (bool ticked : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (ticked ? ", ticked" : ", not ticked"));
      AppHarness app(c.config);
      // Reports and sales run once paired; pairing sets this itself.
      app.ctx.flags.DeviceReady = true;
      app.view.checked[Control::ShowProccMsg] = ticked;
      c.run(app);
      EXPECT_EQ(app.view.balloonText, c.text);
      EXPECT_EQ(app.view.balloonsShown, ticked ? std::vector<std::u16string>{c.text} : std::vector<std::u16string>{});
    }
  }
}

}  // namespace
