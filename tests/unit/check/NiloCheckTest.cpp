#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "CheckHarness.h"
#include "app/sale/SaleReceipt.h"
#include "check/CheckReport.h"
#include "fakes/AppHarness.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the program itself answers for the file: true for .done, false for .fail.
bool ProgramPrints(const std::string& path, bool detailed, const std::u16string& footer) {
  AppHarness app;
  app.ctx.settings.ReceiptMethod = detailed ? 1 : 0;
  app.ctx.settings.FooterNote = footer;
  app.PutDataFile(u"s1.xml", ReadAll(path));
  app.road.ProcessNextSale();
  EXPECT_NE(app.DataFileExists(u"s1.done"), app.DataFileExists(u"s1.fail")) << path;
  return app.DataFileExists(u"s1.done");
}

TEST(NiloCheck, VerdictAgreesWithTheProgramForEveryFixtureAndExampleInBothLayouts) {
  std::vector<std::string> files = SaleFilesIn("tests/fixtures/sale");
  for (const auto& folder : {"examples", "docs/examples", "packaging/deneme"}) {
    if (!std::filesystem::exists(SourcePath(folder))) continue;
    const auto more = SaleFilesIn(folder);
    files.insert(files.end(), more.begin(), more.end());
  }
  ASSERT_GT(files.size(), 40u);
  int accepted = 0;
  for (const bool detailed : {false, true}) {
    for (const auto& file : files) {
      SCOPED_TRACE(file + (detailed ? " detailed" : " basic"));
      CheckHarness check;
      const CheckOutput output = check.Run({"--layout", detailed ? "detailed" : "basic", "--footer", "Teşekkürler", file});
      const bool prints = ProgramPrints(file, detailed, u"Teşekkürler");
      EXPECT_EQ(output.status == 0, prints) << output.out;
      EXPECT_TRUE(output.err.empty());
      accepted += prints;
    }
  }
  // Both kinds of answer are in the table, so the comparison cannot pass by one side alone.
  EXPECT_GT(accepted, 10);
  EXPECT_LT(accepted, static_cast<int>(2 * files.size()) - 10);
}

TEST(NiloCheck, ExitStatusIsTheWorstFindingAndBadCommandLinesAreRefused) {
  TempFolder empty;
  const std::string ok = SourcePath("examples/01-plain-sale.xml");
  const std::string refused = SourcePath("examples/04-refused-no-payment.xml");
  const std::string broken = SourcePath("tests/fixtures/sale/truncated.xml");
  const struct {
    std::vector<std::string> args;
    int status;
    bool usage;  // the usage text goes to standard error
  } cases[] = {
      {{ok}, 0, false},
      {{refused}, 1, false},
      {{broken}, 2, false},
      {{ok, refused}, 1, false},
      {{refused, broken, ok}, 2, false},
      {{SourcePath("examples/yok.xml")}, 2, false},
      {{SourcePath("examples")}, 1, false},
      {{empty.NativePath()}, 2, false},
      {{"--json", "--layout", "detailed", "--", ok}, 0, false},
      {{}, 2, true},
      {{"--layout", "ayrintili", ok}, 2, true},
      {{"--footer"}, 2, true},
      {{"--renk", ok}, 2, true},
      {{"--destek"}, 2, true},
      {{"--destek", empty.NativePath(), ok}, 2, true},  // a bundle and a check are two runs
      {{"--output", "x.zip", ok}, 2, true},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& arg : c.args) joined += arg + " ";
    SCOPED_TRACE(joined);
    CheckHarness check;
    const CheckOutput output = check.Run(c.args);
    EXPECT_EQ(output.status, c.status) << output.out << output.err;
    EXPECT_EQ(Contains(output.err, "Kullanım: nilo-check"), c.usage);
    EXPECT_EQ(output.out.empty(), c.usage);
  }
}

TEST(NiloCheck, VersionSaysTheVersionAndTheArchitecture) {
  CheckHarness check;
  const CheckOutput output =
      RunNiloCheck({u"--version"}, CheckPorts{check.files, check.codePage, check.regional, check.clock, check.device,
                                              check.xml, check.sha256},
                   check.reg, check.work.Path(), true, CheckProgram{u"1.0.0.7", u"x64", nullptr});
  EXPECT_EQ(output.status, 0);
  EXPECT_EQ(output.out, "nilo-check 1.0.0.7 x64\n");
}

TEST(NiloCheck, ARefusalNamesTheRuleTheElementItsTextAndTheExpectation) {
  TempFolder own;
  PosixFileSystem files;
  files.WriteFile(own.PathOf(u"fatura.xml"),
                  "<satis><fistipi>fatura</fistipi><tarih>1.1.2026</tarih><faturatipi>0</faturatipi>"
                  "<faturano>ABC</faturano><vergino>1</vergino><nakit>5</nakit><satirlar><satir><adi>A</adi>"
                  "<miktar>1</miktar><fiyat>5</fiyat><departman>1</departman></satir></satirlar></satis>");
  const struct {
    std::string file;
    int status;
    std::vector<std::string> text;  // in the text report
    std::vector<std::string> json;  // in the JSON report
  } cases[] = {
      {SourcePath("tests/fixtures/sale/line_bad_quantity.xml"), 1,
       {"REDDEDİLİR", "Kural: satir-miktari\nÖğe: satis/satirlar/satir/miktar\nKayıt: 2\nMetin: \"iki\"\nBeklenen: miktar",
        "  Red sebebi: 2. kaydın satis/satirlar/satir/miktar = \"iki\"; beklenen: miktar"},
       {"\"sonuc\":\"red\",\"cikis_kodu\":1,\"kod\":\"FILE_REFUSED\"", "\"kural\":{\"ad\":\"satir-miktari\",\"oge\":\"satis/satirlar/satir/miktar\",\"kayit\":2,"
                             "\"metin\":\"iki\",\"beklenen\":\"miktar sayı"}},
      {SourcePath("tests/fixtures/sale/invoice_no_kind.xml"), 1,
       {"Kural: fatura-tipi-sayi-degil\nÖğe: satis/faturatipi\nMetin: (öğe yok)\n"},
       {"\"oge\":\"satis/faturatipi\",\"kayit\":0,\"metin\":null"}},
      // The customer number is never shown, only its length.
      {SourcePath("tests/fixtures/sale/invoice_tckn_long.xml"), 1,
       {"Kural: musteri-no-uzun\nÖğe: satis/tckimlikno\nMetin: \"************\"\nBeklenen: TC kimlik numarası en çok 11"},
       {"\"ad\":\"musteri-no-uzun\",\"oge\":\"satis/tckimlikno\",\"kayit\":0,\"metin\":\"************\""}},
      {SourcePath("tests/fixtures/sale/null_marker.xml"), 1,
       {"Kural: deger-ayrac-iceriyor\nÖğe: satis/satirlar/satir/barkod\nKayıt: 1\n"},
       {"\"ad\":\"deger-ayrac-iceriyor\",\"oge\":\"satis/satirlar/satir/barkod\",\"kayit\":1,"}},
      {SourcePath("tests/fixtures/sale/not_xml.xml"), 2, {"OKUNAMADI", "Kural: xml-okunamadi\n"},
       {"\"sonuc\":\"okunamadi\"", "\"kod\":\"FILE_UNREADABLE\"", "\"ad\":\"xml-okunamadi\""}},
      // Accepted by the reader, refused by the register: sections 0 and 255 do not exist.
      {SourcePath("tests/fixtures/sale/section_comma.xml"), 1,
       {"Kural: yazarkasa-reddetti\nMetin: \"Yazdırma işlemi hatalı... ( "},
       {"\"kod\":\"DEVICE_REFUSED\"", "\"ad\":\"yazarkasa-reddetti\""}},
      {own.NativePath() + "/fatura.xml", 1, {"Kural: fatura-numarasi-gecersiz\nÖğe: satis/faturano\nMetin: \"ABC\""},
       {"\"kod\":\"INVOICE_NUMBER_INVALID\"", "\"ad\":\"fatura-numarasi-gecersiz\""}},
      {SourcePath("examples/01-plain-sale.xml"), 0, {"KABUL EDİLİR", "01-plain-sale.done (ZNo=1, FNo=1)", "SİMÜLATÖR ÖKC"},
       {"\"sonuc\":\"kabul\",\"cikis_kodu\":0,\"kod\":null,\"yanit\":\"01-plain-sale.done\",\"zno\":1,\"fno\":1,"
        "\"kural\":null"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CheckHarness check;
    const CheckOutput text = check.Run({"--layout", "detailed", c.file});
    EXPECT_EQ(text.status, c.status);
    for (const auto& part : c.text) EXPECT_TRUE(Contains(text.out, part)) << part << "\n---\n" << text.out;
    EXPECT_FALSE(Contains(text.out, "123456789012")) << "a customer number in clear";
    const CheckOutput json = check.Run({"--json", "--layout", "detailed", c.file});
    EXPECT_EQ(json.status, c.status);
    for (const auto& part : c.json) EXPECT_TRUE(Contains(json.out, part)) << part << "\n---\n" << json.out;
  }
}

TEST(NiloCheck, TheLayoutAndFooterReachThePaperRollAndOtherNamesAreTriedAsSaleFiles) {
  TempFolder own;
  PosixFileSystem files;
  files.WriteFile(own.PathOf(u"satis.txt"), ReadAll(SourcePath("examples/01-plain-sale.xml")));
  CheckHarness check;
  const CheckOutput detailed =
      check.Run({"--layout", "detailed", "--footer", "  Teşekkürler  ", own.NativePath() + "/satis.txt"});
  EXPECT_EQ(detailed.status, 0);
  EXPECT_TRUE(Contains(detailed.out, "Fiş düzeni: ayrıntılı, fiş notu: \"Teşekkürler\""));
  EXPECT_TRUE(Contains(detailed.out, "yalnızca adı .xml ile biten"));
  EXPECT_TRUE(Contains(detailed.out, "satis.txt.done"));
  EXPECT_TRUE(Contains(detailed.out, "Tesekkurler")) << detailed.out;
  EXPECT_TRUE(Contains(detailed.out, "URUN INDIRIMLERI")) << detailed.out;
  const CheckOutput basic = check.Run({SourcePath("examples/01-plain-sale.xml")});
  EXPECT_TRUE(Contains(basic.out, "Fiş düzeni: temel"));
  EXPECT_FALSE(Contains(basic.out, "URUN INDIRIMLERI"));
}

// Warnings leave the program's verdict alone; --strict makes them count as refusals.
TEST(NiloCheck, WarningsStrictModeAndTheChosenDecimalSeparator) {
  TempFolder own;
  PosixFileSystem files;
  const std::string sale = "<satis><fistipi>satis</fistipi><toplam>10,00</toplam><nakit>10.00</nakit><satirlar><satir>"
                           "<adi>Simit</adi><miktar>2</miktar><fiyat>5.00</fiyat><departman>1</departman>"
                           "</satir></satirlar></satis>";
  files.WriteFile(own.PathOf(u"virgul.xml"), sale);
  std::string nearMiss = sale;
  nearMiss.replace(nearMiss.find("<nakit>"), 7, "<Nakit>10</Nakit><nakit>");
  files.WriteFile(own.PathOf(u"ad.xml"), nearMiss);
  const std::string comma = own.NativePath() + "/virgul.xml";
  const std::string name = own.NativePath() + "/ad.xml";
  const struct {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {{comma}, 0, {"ondalık ayırıcı: \",\"\n", "KABUL"}, {"Uyarı:"}},
      {{"--decimal", ".", comma}, 0,
       {"ondalık ayırıcı: \".\"", "Uyarı: sayi-okunamadi-varsayilan\n  Öğe: satis/toplam\n  Metin: \"10,00\"",
        "Uyarı: toplam-satirlarla-tutmuyor", "3 uyarı; çıkış kodu 0"},
       {"KATI"}},
      {{"--decimal", ".", "--strict", comma}, 1, {"KABUL EDİLİR", "KATI DENETİM (--strict)", "çıkış kodu 1"}, {}},
      {{"--strict", comma}, 0, {"katı denetim (--strict)"}, {"KATI DENETİM"}},
      {{name}, 0, {"Uyarı: oge-adi-benzer\n  Öğe: satis/Nakit\n"}, {}},
      {{"--strict", "--json", name}, 1,
       {"\"bicim_surumu\":2", "\"siki\":true", "\"sonuc\":\"kabul\",\"cikis_kodu\":1,\"kod\":null",
        "\"uyarilar\":[{\"ad\":\"oge-adi-benzer\",\"oge\":\"satis/Nakit\",\"kayit\":0,\"metin\":null,"},
       {}},
      {{"--help"}, 0, {"Kullanım: nilo-check", "--strict", "--decimal"}, {"{"}},
      {{"--json", "--renk", comma}, 2,
       {"{\"bicim_surumu\":2,\"cikis_kodu\":2,\"hata\":\"Bilinmeyen seçenek: --renk\",\"kullanim\":\"Kullanım"}, {}},
      {{"--json", "--decimal", ";", comma}, 2, {"\"hata\":\"--decimal yalnızca , ya da . olabilir"}, {}},
      {{"--json"}, 2, {"\"hata\":\"Denetlenecek dosya"}, {}},
      {{"--", "--json"}, 2, {}, {"{"}},  // a path named --json: the error is text
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& arg : c.args) joined += arg + " ";
    SCOPED_TRACE(joined);
    CheckHarness check;
    const CheckOutput output = check.Run(c.args);
    EXPECT_EQ(output.status, c.status) << output.out << output.err;
    for (const auto& part : c.present) EXPECT_TRUE(Contains(output.out, part)) << part << "\n---\n" << output.out;
    for (const auto& part : c.absent) EXPECT_FALSE(Contains(output.out, part)) << part << "\n---\n" << output.out;
  }
}

TEST(NiloCheck, TheWindowsBuildRefusesToChooseTheDecimalSeparator) {
  CheckHarness check;
  const CheckOutput output =
      RunNiloCheck({u"--decimal", u".", Utf8ToUtf16(SourcePath("examples/01-plain-sale.xml"))},
                   CheckPorts{check.files, check.codePage, check.regional, check.clock, check.device, check.xml,
                              check.sha256},
                   check.reg, check.work.Path(), false);
  EXPECT_EQ(output.status, 2);
  EXPECT_TRUE(Contains(output.err, "--decimal yalnızca Linux sürümündedir")) << output.err;
}

TEST(NiloCheck, JsonStringsEscapeQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(JsonString(u"a\"b\\c\nd\x01 Çiğ"), "\"a\\\"b\\\\c\\u000ad\\u0001 Çiğ\"");
}

}  // namespace
