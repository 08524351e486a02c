// nilo-check --destek: the ZIP is read back with a small reader over zlib's inflate (CRC checked),
// holds what support needs and nothing of a customer's number in clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ZipReader.h"
#include "check/CustomerNumbers.h"
#include "check/SupportBundle.h"
#include "common/Utf.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeHost.h"
#include "fakes/TempFolder.h"
#include "posix/Cp1254CodePage.h"
#include "posix/FixedRegional.h"
#include "posix/PosixFileSystem.h"

namespace {

namespace fs = std::filesystem;

// A till's data folder on the disk: Sync/KASA1.kasiyer with its files.
struct Till {
  TempFolder root;
  PosixFileSystem files;
  Cp1254CodePage codePage;
  FixedRegional regional = FixedRegional::Turkish();
  FakeClock clock;
  FakeHost host;
  fs::path data = fs::path(root.NativePath()) / "Sync" / "KASA1.kasiyer";

  Till() {
    fs::create_directories(data / "Loglar");
    clock.SetLocal({2026, 3, 20, 14, 30, 0, 0});
    host.fileVersions[root.Path() + u"\\Sync\\Nilo.exe"] = u"1.0.0.7";
  }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(data / name, std::ios::binary) << bytes;
  }
  std::u16string DataFolder() const { return root.Path() + u"\\Sync\\KASA1.kasiyer"; }
  BundleResult Bundle() {
    return WriteSupportBundle(files, clock, codePage, regional, CheckProgram{u"1.0.0.7", u"x64", &host}, DataFolder(),
                              u"");
  }
  std::string ZipBytes(const BundleResult& r) const {
    std::ifstream in(ToPosixPath(r.zipPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

const std::string kTckn = "10000000146", kVkn = "1234567890";

TEST(SupportBundle, HoldsWhatSupportNeedsTheLastFourteenDaysAndTheLastFiftyReasons) {
  Till t;
  t.Put("NiloOKC.status", "Durum=OPERATOR_BEKLENIYOR\r\nSonHata=Yazarkasa yan\xFDt vermiyor\r\n");
  t.Put("NiloOKC.ini", "3\r\nKR5807491359\r\n");
  t.Put("NiloOKC.inflight", "nilo-inflight\t2\r\n");
  t.Put("NiloOKC.inflight.damaged", "nilo-infl");
  t.Put("init.done", "<Departmanlar/>");
  for (const char* day : {"20260320", "20260307", "20260306", "20251231"}) {
    t.Put(std::string("Loglar/NiloOKC-") + day + ".log", std::string("g\xC3\xBCn ") + day + "\r\n");
  }
  // 55 failures, written a second apart: the 50 last are s05..s59.
  const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (int i = 5; i < 60; ++i) {
    const std::string name = "s" + std::to_string(i) + ".fail.txt";
    t.Put(name, "Kod=FILE_REFUSED\r\n");
    fs::last_write_time(t.data / name, base + std::chrono::seconds(i));
  }
  t.Put("s1.xml", "<satis/>");
  fs::resize_file(t.data / "init.done", 64 * 1024 * 1024 + 1);  // too large to mail: named only
  t.Put("s2.fail", "<satis/>");
  t.Put("s3.done", "ZNo=1\r\n");

  const BundleResult r = t.Bundle();
  ASSERT_TRUE(r.written) << Utf16ToUtf8(r.error);
  EXPECT_EQ(r.zipPath, t.DataFolder() + u"\\NiloDestek-KASA1.kasiyer-20260320-143000.zip");
  const auto entries = zip_reader::ReadZip(t.ZipBytes(r));
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().first, "OZET.txt") << "the summary comes first";
  std::map<std::string, std::string> byName(entries.begin(), entries.end());
  for (const char* name : {"NiloOKC.status", "NiloOKC.ini", "NiloOKC.inflight", "NiloOKC.inflight.damaged",
                           "Loglar/NiloOKC-20260320.log", "Loglar/NiloOKC-20260307.log",
                           "Nedenler/s59.fail.txt", "Nedenler/s10.fail.txt"}) {
    EXPECT_EQ(byName.count(name), 1u) << name;
  }
  for (const char* name : {"Loglar/NiloOKC-20260306.log", "Loglar/NiloOKC-20251231.log", "Nedenler/s9.fail.txt",
                           "Nedenler/s5.fail.txt", "s1.xml", "s2.fail", "s3.done", "init.done"}) {
    EXPECT_EQ(byName.count(name), 0u) << name;
  }
  EXPECT_EQ(byName["NiloOKC.status"], "Durum=OPERATOR_BEKLENIYOR\r\nSonHata=Yazarkasa yan\xFDt vermiyor\r\n");
  const std::string& summary = byName["OZET.txt"];
  for (const char* line : {"Nilo.exe sürümü: 1.0.0.7", "libArExternalEasy.dll sürümü: (sürüm bilgisi yok",
                           "Windows: 10.0.19045, ANSI kod sayfası 1254, ondalık ayırıcı ','",
                           "Durum dosyası Durum: OPERATOR_BEKLENIYOR", "Durum dosyası SonHata: Yazarkasa yanıt vermiyor",
                           "Başarısız satış nedeni (.fail.txt) klasörde: 55, pakette en son 50",
                           "Bekleyen satış dosyası (.xml): 1\r\n  s1.xml", "Klasörde yok: init.fail",
                           "Çok büyük, pakete konmadı: init.done (67108865 bayt)"}) {
    EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
  }
}

// Wherever a customer number can stand: a log line, a reason file's text, the record, a file's
// name; a device id that carries ten digits after its letters is not a customer number.
TEST(SupportBundle, NoCustomerNumberLeavesTheTillInClear) {
  Till t;
  t.Put("NiloOKC.ini", "3\r\nKR5807491359\r\n");
  t.Put("Loglar/NiloOKC-20260320.log", "m\xC3\xBC\xC5\x9Fteri " + kTckn + ", vergi no:" + kVkn + "\r\n");
  t.Put("NiloOKC.inflight", "nilo-inflight\t2\r\nsale\t" + kVkn + ".xml\r\n");
  t.Put("s" + kTckn + ".fail.txt", "Kod=FILE_REFUSED\r\nElemanMetni=" + kTckn + "\r\n");
  t.Put(kVkn + ".xml", "<satis><tckimlikno>" + kTckn + "</tckimlikno></satis>");

  const BundleResult r = t.Bundle();
  ASSERT_TRUE(r.written);
  const std::string zip = t.ZipBytes(r);
  std::string all;
  for (const auto& [name, bytes] : zip_reader::ReadZip(zip)) all += name + "\n" + bytes + "\n";
  EXPECT_EQ(all.find(kTckn), std::string::npos) << all;
  EXPECT_EQ(all.find(kVkn), std::string::npos) << all;
  EXPECT_EQ(zip.find(kTckn), std::string::npos) << "a name in the ZIP's directory";
  EXPECT_NE(all.find("KR5807491359"), std::string::npos);
  EXPECT_NE(all.find("m\xC3\xBC\xC5\x9Fteri ***********, vergi no:**********"), std::string::npos) << all;
  EXPECT_NE(all.find("Yıldızlanan müşteri numarası (TCKN/VKN, 10-11 hane): 4"), std::string::npos) << all;
}

TEST(SupportBundle, CustomerNumbersAreStarredOnlyWhereTheyStandAlone) {
  struct Case {
    std::string in, out;
    int masked;
  };
  const std::string u16Tckn = std::string("\xFF\xFE", 2) + std::string("1\0" "0\0" "0\0" "0\0" "0\0" "0\0"
                                                                        "0\0" "0\0" "1\0" "4\0" "6\0", 22);
  const Case cases[] = {
      {"TCKN=" + kTckn, "TCKN=***********", 1},
      {"<vergino>" + kVkn + "</vergino>", "<vergino>**********</vergino>", 1},
      {"123456789", "123456789", 0},                // nine digits: an amount or a count
      {"123456789012", "123456789012", 0},          // twelve: a longer code
      {"s" + kTckn + ".xml", "s***********.xml", 1},  // a sale file's name
      {"2026-03-20 14:30:00.000", "2026-03-20 14:30:00.000", 0},
      {kTckn + "\r\n" + kVkn, "***********\r\n**********", 2},
      {u16Tckn, std::string("\xFF\xFE", 2) + std::string("*\0*\0*\0*\0*\0*\0*\0*\0*\0*\0*\0", 22), 1},
  };
  for (const Case& c : cases) {
    int masked = -1;
    EXPECT_EQ(MaskCustomerNumbers(c.in, &masked), c.out) << c.in;
    EXPECT_EQ(masked, c.masked) << c.in;
  }
  // The register's own id is kept where it appears, and only there.
  EXPECT_EQ(MaskCustomerNumbers("CihazId=KR5807491359 5807491359", nullptr, {"KR5807491359"}),
            "CihazId=KR5807491359 **********");
}

TEST(SupportBundle, AFolderThatIsNotThereIsSaidAndNoZipIsMade) {
  Till t;
  const BundleResult r = WriteSupportBundle(t.files, t.clock, t.codePage, t.regional, CheckProgram{}, t.root.Path() + u"\\yok",
                                            u"");
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.error, u"Veri klasörü bulunamadı: " + t.root.Path() + u"\\yok");
}

}  // namespace
