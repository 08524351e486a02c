#include <gtest/gtest.h>

#include "app/register/Reports.h"
#include "app/register/SectionTable.h"
#include "fakes/AppHarness.h"

namespace {

TEST(Reports, NothingHappensBeforePairingExceptTheClearedPassword) {
  AppHarness app;
  app.view.texts[Control::Edit4] = u"1234";
  PrintZReport(app.ctx);
  PrintXReport(app.ctx);
  EXPECT_TRUE(app.Journal().empty());
  EXPECT_TRUE(app.view.timerSwitches.empty());
  EXPECT_EQ(app.view.Text(Control::Edit4), u"");
}

TEST(Reports, UnusablePasswordsSendNothing) {
  for (const char16_t* password : {u"", u"12a", u"12345678901", u"2147483648"}) {
    AppHarness app;
    app.ctx.flags.DeviceReady = true;
    app.view.texts[Control::Edit4] = password;
    PrintZReport(app.ctx);
    EXPECT_TRUE(app.Journal().empty());
    EXPECT_TRUE(app.view.log.empty());
    EXPECT_EQ(app.view.timerSwitches, (std::vector<bool>{false, true}));
    EXPECT_EQ(app.view.Text(Control::Edit4), u"");
  }
}

TEST(Reports, SecondZReportCountsAsPrintedButAnXFailureIsReported) {
  AppHarness app("admin_password = 1234\nz_taken = 1\nresult AR_print_daily_Xreport = -81");
  app.ctx.flags.DeviceReady = true;
  app.view.texts[Control::Edit4] = u"001234";
  PrintZReport(app.ctx);
  EXPECT_TRUE(app.Logged(u"Z Raporu başarı ile yazdırıldı..."));
  EXPECT_EQ(app.Calls("AR_login_admin")[0], "AR_login_admin(\"KR5807491359\", ***) -> 0");
  PrintXReport(app.ctx);
  EXPECT_EQ(app.view.balloonText, u"Hata: X Raporu yazdırılamadı...");
  EXPECT_TRUE(app.Logged(app.device.StrError(-81) + u" [-81]"));
  EXPECT_FALSE(app.ctx.flags.Busy);
}

TEST(Reports, RefusedWhileASaleRunsOrItsOutcomeIsStillOpen) {
  for (const bool busy : {true, false}) {
    SCOPED_TRACE(busy ? "busy" : "outcome still open");
    AppHarness app;
    app.ctx.flags.DeviceReady = true;
    app.ctx.flags.Busy = busy;
    // A Z report now would close the day under a receipt the register has not told about.
    if (!busy) app.ctx.InFlight.sale = SaleInFlight{u"s1.xml"};
    PrintXReport(app.ctx);
    app.view.texts[Control::Edit4] = u"1234";
    PrintZReport(app.ctx);
    EXPECT_EQ(app.view.messages,
              std::vector<std::u16string>(2, u"GMP3 İşlem devam ediyor. Tamamlanmasını bekleyin..."));
    EXPECT_TRUE(app.Journal().empty());
    EXPECT_TRUE(app.view.timerOn);
  }
}

TEST(SectionTable, SendsFoldedNamesAsTypedListsFailuresAndEnds) {
  AppHarness app("fault AR_set_section_table 2 = -40");
  app.ctx.flags.DeviceReady = true;
  app.view.texts[SectionNameEdit(1)] = u"Şekerli ıslak ";
  app.view.texts[SectionNameEdit(2)] = u"   ";
  app.view.texts[SectionNameEdit(3)] = u"TEMİZLİK";
  app.view.selected[SectionVatList(1)] = 4;
  SendSectionTable(app.ctx);
  const auto calls = app.Calls("AR_set_section_table");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0],
            "AR_set_section_table(\"KR5807491359\", \"Sekerli islak \", 1, 1, 5, 0, 0) -> 0");
  EXPECT_EQ(calls[1].rfind("AR_set_section_table(\"KR5807491359\", \"TEMIZLIK\", 3, 1, 0, 0, 0)", 0),
            0u);
  ASSERT_EQ(app.view.messages.size(), 1u);
  EXPECT_EQ(app.view.messages[0],
            u"Kısım 1 bilgileri başarı ile iletildi...\rKısım 3 bilgileri iletiminde hata oluştu. " +
                app.device.StrError(-40) +
                u" [-40]\r\rUygulama kapatılacak. Değişikliklerin geçerli olması için cihaz da "
                u"kapatılıp açılmalı. Sonrasında uygulama tekrar başlatılarak işleme devam edilmeli.");
  EXPECT_EQ(app.host.exits, std::vector<int>{0});
  EXPECT_TRUE(app.ctx.flags.Busy);
}

TEST(SectionTable, CancelledConfirmationSendsNothing) {
  AppHarness app;
  app.ctx.flags.DeviceReady = true;
  app.view.confirmAnswer = false;
  app.view.texts[SectionNameEdit(1)] = u"GIDA";
  SendSectionTable(app.ctx);
  EXPECT_TRUE(app.Journal().empty());
  ASSERT_EQ(app.view.confirms.size(), 1u);
  EXPECT_EQ(app.view.confirms[0].second, u"Uyarı");
  EXPECT_TRUE(app.view.timerOn);
  EXPECT_TRUE(app.host.exits.empty());
}

}  // namespace
