#include <gtest/gtest.h>

#include "fakes/AppHarness.h"
#include "app/settings/SettingsHandlers.h"
#include "common/Utf.h"

namespace {

std::string IniOf(const AppHarness& app) { return app.ReadDataFile(u"NiloOKC.ini"); }

TEST(SettingsHandlers, ApplySendsTheClampedFieldAndKeepsWhatTheRegisterAccepted) {
  const struct {
    std::u16string typed;
    std::u16string shown;  // the register accepts 30..240
    std::string line4;
  } cases[] = {{u"300", u"240", "240"}, {u"50", u"120", "120"}, {u"999", u"240", "240"},
               {u"200", u"200", "200"}};
  for (const auto& c : cases) {
    AppHarness app("payment_timeout_range = 30 240");
    app.view.texts[Control::Edit5] = c.typed;
    app.settings.UygulaBtnClick();
    EXPECT_EQ(app.view.Text(Control::Edit5), c.shown);
    EXPECT_EQ(app.ctx.settings.PaymentTimeout, std::stoi(c.line4));
    EXPECT_NE(IniOf(app).find("\r\n" + c.line4 + "\r\n"), std::string::npos) << IniOf(app);
  }
}

TEST(SettingsHandlers, ANonIntegerFieldShowsTheErrorAndChangesNothing) {
  for (const char16_t* typed : {u"", u"12a"}) {
    AppHarness app;
    app.view.texts[Control::Edit5] = typed;
    app.settings.UygulaBtnClick();
    app.settings.Edit5Exit();
    EXPECT_EQ(app.view.errors, std::vector<std::u16string>(
                                   2, u"'" + std::u16string(typed) + u"' is not a valid integer value."));
    EXPECT_EQ(app.view.Text(Control::Edit5), typed);
    EXPECT_TRUE(app.Journal().empty());
    EXPECT_FALSE(app.DataFileExists(u"NiloOKC.ini"));
  }
}

TEST(SettingsHandlers, DefaultsResetTimeoutAndLayoutButSaveTheTypedFooter) {
  AppHarness app;
  app.view.texts[Control::Edit5] = u"600";
  app.view.selected[Control::ComboBox1] = 1;
  app.view.texts[Control::FisNotu_1] = u"Yine bekleriz";
  app.settings.VarsayilanBtnClick();
  EXPECT_EQ(app.view.Text(Control::Edit5), u"120");
  EXPECT_EQ(app.view.SelectedIndex(Control::ComboBox1), 0);
  EXPECT_EQ(IniOf(app), "3\r\nKR5807491359\r\n0\r\n120\r\n0\r\nYine bekleriz\r\n");
}

TEST(SettingsHandlers, LeavingTheFooterOnlyTrimsIt) {
  AppHarness app;
  app.view.texts[Control::FisNotu_1] = u"  İyi günler\t";
  app.settings.FisNotu_1Exit();
  EXPECT_EQ(app.view.Text(Control::FisNotu_1), u"İyi günler");
  EXPECT_EQ(app.ctx.settings.FooterNote, u"");
  EXPECT_FALSE(app.DataFileExists(u"NiloOKC.ini"));
}

TEST(SettingsHandlers, AFailedSaveIsReportedInTurkish) {
  AppHarness app;
  app.ctx.DataFolder = app.temp.PathOf(u"yok");  // never created
  EXPECT_FALSE(app.settings.SaveSettings());
  ASSERT_EQ(app.view.errors.size(), 1u);
  EXPECT_EQ(app.view.errors[0].rfind(u"Ayarlar kaydedilemedi: ", 0), 0u);
}

TEST(SettingsHandlers, TextsTheCodePageRefusesAreReportedNotSavedOrSentAsGarbage) {
  AppHarness app;
  app.codePage.refuse = true;
  app.view.texts[Control::DeviceIdEdit] = u"KR1";
  EXPECT_FALSE(app.settings.SaveSettings());
  ASSERT_EQ(app.view.errors.size(), 1u);
  EXPECT_EQ(app.view.errors[0].rfind(u"Ayarlar kaydedilemedi: ", 0), 0u);
  EXPECT_FALSE(app.DataFileExists(u"NiloOKC.ini"));

  EXPECT_EQ(app.ctx.DeviceId(), "");
  EXPECT_TRUE(app.Logged(u"Metin sistem kod sayfasına çevrilemedi, cihaza boş gönderildi: 3 karakterlik metnin 1. karakterinde"));
}

// A customer number among them: said by its length and the place of the first character the
// code page refused, never in clear.
TEST(SettingsHandlers, ATextTheCodePageRefusesIsLoggedByLengthAndPositionOnly) {
  AppHarness app;
  app.codePage.refuseNonAscii = true;
  EXPECT_EQ(app.ctx.DeviceText(u"1234567Ş901"), "");
  EXPECT_EQ(app.ctx.DeviceText(u"12😀"), "");
  EXPECT_TRUE(app.Logged(u"Metin sistem kod sayfasına çevrilemedi, cihaza boş gönderildi: 11 karakterlik metnin 8. karakterinde"));
  EXPECT_TRUE(app.Logged(u"Metin sistem kod sayfasına çevrilemedi, cihaza boş gönderildi: 4 karakterlik metnin 3. karakterinde"));
  for (const std::u16string& line : app.view.log) EXPECT_EQ(line.find(u"1234567"), std::u16string::npos) << Utf16ToUtf8(line);
}

}  // namespace
