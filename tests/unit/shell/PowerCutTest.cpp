// A power cut at every step. Each scenario runs once to count its steps (every write, flush,
// rename and delete of the data folder and every call to the register). Then, for every step,
// the power goes there: the disk keeps what a disk keeping its promises keeps, the register
// keeps its memory, and the program starts again on that disk, pairs, runs its ticks, and the
// operator answers from the paper roll when asked. Whatever the cut, no sale prints twice, no
// answer contradicts the roll, no file is left without an answer or a question, and the
// pairing uses the saved settings or says it could not read them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <type_traits>

#include "SimExports.h"
#include "SimGlobal.h"
#include "app/outside/KeyValueFile.h"
#include "app/sale/SaleRecord.h"
#include "common/TrToAscii.h"
#include "common/Utf.h"
#include "engine/SimConfig.h"
#include "fakes/CrashFileSystem.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFolderWatch.h"
#include "fakes/FakeHost.h"
#include "fakes/FakeView.h"
#include "fakes/SaleFixtures.h"
#include "fakes/TempFolder.h"
#include "posix/Cp1254CodePage.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"
#include "posix/OpenSslSha256.h"
#include "shell/MainForm.h"

namespace {

const std::u16string kData = u"C:\\Kasa\\Sync\\KASA1.kasiyer";
std::u16string DataPath(const std::u16string& name) { return kData + u"\\" + name; }

// The register's calls are steps on the same line as the disk's.
PowerLine* g_line = nullptr;
std::function<void(const std::string&)> g_afterCall;  // what happens at the till after a call

// Names of the register's functions, for what happens at the till after a call.
std::map<const void*, std::string>& CallNames() {
  static std::map<const void*, std::string> names;
  return names;
}

template <auto Fn>
struct Stepped;
template <typename R, typename... A, R (*Fn)(A...)>
struct Stepped<Fn> {
  static R Call(A... args) {
    if (g_line && !g_line->Step()) {
      if constexpr (std::is_pointer_v<R>) {
        return "";
      } else {
        return -5;  // the PC is off: nothing reaches the register
      }
    }
    R result = Fn(args...);
    if (g_afterCall) g_afterCall(CallNames()[reinterpret_cast<const void*>(Fn)]);
    return result;
  }
};

ArApi SteppedApi() {
  ArApi api;
#define BIND_STEPPED(name, result, params)          \
  api.name = &Stepped<&::name>::Call;               \
  CallNames()[reinterpret_cast<const void*>(&::name)] = #name;
  AR_FUNCTIONS(BIND_STEPPED)
#undef BIND_STEPPED
  return api;
}

// Sale files are read through the disk the program sees.
class DiskXmlDom : public XmlDom {
 public:
  explicit DiskXmlDom(const FileSystem& files) : files_(files) {}
  XmlLoadResult Load(const std::u16string& path) const override {
    const auto bytes = files_.ReadFile(path);
    if (!bytes) return {nullptr, u"okunamadı"};
    return xml_.Parse(*bytes);
  }
  XmlLoadResult Parse(std::string_view bytes) const override { return xml_.Parse(bytes); }

 private:
  const FileSystem& files_;
  LibXmlDom xml_;
};

// One run of the program on a disk.
struct Program {
  Program(PowerLine& line, const CrashFileSystem::Disk& disk, const std::set<std::u16string>& folders)
      : files(line, disk, folders) {
    view.onWaitForMessages = [this](int ms) { clock.Advance(ms); };
  }
  CrashFileSystem files;
  FakeView view;
  Cp1254CodePage codePage;
  FixedRegional regional = FixedRegional::Turkish();
  FakeClock clock;
  FakeHost host;
  DeviceLibrary device{SteppedApi()};
  DiskXmlDom xml{files};
  OpenSslSha256 sha256;
  FakeFolderWatch watch;
  MainForm form{Ports{view, files, codePage, regional, clock, host, device, xml, watch, sha256}};

  void Start() {
    form.FormCreate();
    form.FormActivate();
  }
  bool Logged(const std::u16string& line) const {
    return std::find(view.log.begin(), view.log.end(), line) != view.log.end();
  }
};

// A completed receipt on the paper roll.
struct Receipt {
  int zno = 0;
  int receiptno = 0;
};

// The register's own files: its memory, journal and roll, kept between runs of the program.
class Register {
 public:
  std::string Config() const {
    return extra + "\njournal = " + Path("journal.txt") + "\nstate = " + Path("state.txt") + "\nroll = " +
           Path("roll.txt") + "\nunplugged = " + Path("unplugged") + "\n";
  }
  void PowerOn() { sim::Global().Reset(sim::ParseSimConfig(Config())); }
  void SetCable(bool plugged) const {
    if (plugged) {
      std::filesystem::remove(Path("unplugged"));
    } else {
      std::ofstream(Path("unplugged")) << "out";
    }
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Keep(const std::string& as) const {
    for (const char* name : {"journal.txt", "state.txt", "roll.txt"}) Copy(Path(name), Path(as + name));
  }
  void Restore(const std::string& from) const {
    for (const char* name : {"journal.txt", "state.txt", "roll.txt"}) Copy(Path(from + name), Path(name));
  }
  void Clear() const {
    for (const char* name : {"journal.txt", "state.txt", "roll.txt", "unplugged"}) std::filesystem::remove(Path(name));
  }
  // Receipts the program printed (not those rung by hand on the keypad).
  std::vector<Receipt> Printed() const {
    std::vector<Receipt> printed;
    std::istringstream roll(Read("roll.txt"));
    static const std::regex kEnd("FİŞ NO: ([0-9]+) +Z NO: ([0-9]+)");
    bool byHand = false;
    for (std::string line; std::getline(roll, line);) {
      if (line.find("ELLE SATIŞ") != std::string::npos) byHand = true;
      std::smatch m;
      if (std::regex_search(line, m, kEnd)) {
        if (!byHand) printed.push_back({std::stoi(m[2]), std::stoi(m[1])});
        byHand = false;
      }
    }
    return printed;
  }

  TempFolder temp;
  std::string extra;

 private:
  std::string Path(const std::string& name) const { return temp.NativePath() + "/" + name; }
  static void Copy(const std::string& from, const std::string& to) {
    if (std::filesystem::exists(from)) {
      std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    } else {
      std::filesystem::remove(to);
    }
  }
};

struct Scenario {
  const char* name;
  std::string simConfig;
  std::string saleFile;  // s1.xml, dropped when the cuts begin; empty: none
  // The cuts cover the start and the pairing, not only what follows them.
  bool fromStart = false;
  // Something at the till after a register call (cable pulled, data folder gone).
  std::function<void(Program&, Register&, const std::string&)> afterCall;
  // Between ticks (the data folder comes back).
  std::function<void(Program&, int tick)> betweenTicks;
};

// The settings file the till was set up with; LF line ends, so the pairing writes it anew.
constexpr char kSavedSettings[] = "3\nKR5807491359\n1\n120\n0\n\n";

CrashFileSystem::Disk StartingDisk() {
  return {{u"C:\\Kasa\\Ormanta.Exe", ""}, {DataPath(u"NiloOKC.ini"), kSavedSettings}};
}
const std::set<std::u16string> kFolders = {u"C:\\Kasa", u"C:\\Kasa\\Sync", kData, kData + u"\\Loglar"};

// The operator looks at the roll: "Fiş Çıktı" with its numbers, or "Fiş Çıkmadı".
void Answer(Program& p, const Register& reg) {
  if (!p.view.questionOpen) return;
  const auto printed = reg.Printed();
  if (printed.empty()) {
    p.form.SaleOutcomeNotPrinted();
  } else {
    p.form.SaleOutcomePrinted(Utf8ToUtf16(std::to_string(printed.back().zno)),
                              Utf8ToUtf16(std::to_string(printed.back().receiptno)));
  }
}

// Ticks five seconds apart, long enough for a silent register to become a question.
void RunTicks(Program& p, Register& reg, const Scenario& s, int ticks) {
  for (int tick = 0; tick < ticks && !g_line->Off(); ++tick) {
    if (s.betweenTicks) s.betweenTicks(p, tick);
    p.clock.Advance(5000);
    p.form.ListenFolderTimerTimer();
    Answer(p, reg);
  }
}

// The part of the scenario the power may cut.
void RunCuttable(Program& p, Register& reg, const Scenario& s) {
  g_afterCall = [&](const std::string& fn) {
    if (s.afterCall) s.afterCall(p, reg, fn);
  };
  if (s.fromStart) p.Start();
  if (!s.saleFile.empty()) p.files.Put(DataPath(u"s1.xml"), s.saleFile);
  RunTicks(p, reg, s, 12);
  g_afterCall = nullptr;
}

struct Findings {
  std::vector<std::string> faults;
  int restarts = 0;
  int damagedRecords = 0;  // restarts on a damaged record
  void Fault(const std::string& what) { faults.push_back(what); }
};

// The program started again on what survived; what it ends with is checked.
// A disk that ignores flushes may lose any byte, answers included: there only the hand-off of
// a damaged record is checked.
void Restart(Register& reg, const Scenario& s, const CrashFileSystem::Disk& disk, bool recordDamaged,
             bool onlyDamage, Findings& found, const std::string& where) {
  PowerLine line;
  g_line = &line;
  reg.SetCable(true);  // someone plugs the cable back when the power comes
  reg.PowerOn();
  const size_t journalBefore = reg.Read("journal.txt").size();
  Program p(line, disk, kFolders);
  p.Start();
  const CrashFileSystem::Disk started = p.files.Current();
  RunTicks(p, reg, s, 12);
  const CrashFileSystem::Disk after = p.files.Current();
  const auto has = [&](const std::u16string& name) { return after.count(DataPath(name)) != 0; };
  const auto fault = [&](const std::string& what) { found.Fault(where + ": " + what); };

  // A damaged record hands every file to the operator: nothing was answered by the start itself.
  if (recordDamaged) {
    for (const char16_t* name : {u"s1.done", u"s1.fail"}) {
      if (!disk.count(DataPath(name)) && started.count(DataPath(name))) fault("a damaged record answered by guess");
    }
    if (!started.count(DataPath(kDamagedRecordName))) fault("the damaged record was not kept");
    if (disk.count(DataPath(u"s1.xml")) && !has(u"s1.done") && !has(u"s1.fail")) {
      fault("a file found at start left without an answer after the operator was asked");
    }
  }
  if (onlyDamage) return;

  // The pairing used the saved settings, or said it could not read them.
  const std::string journal = reg.Read("journal.txt").substr(journalBefore);
  const bool saidUnread =
      std::any_of(p.view.log.begin(), p.view.log.end(), [](const std::u16string& l) { return l.starts_with(u"Ayar dosyası okunamadı"); });
  if (journal.find("AR_config_add_serial_interface(\"COM3\")") == std::string::npos && !saidUnread) {
    fault("paired on a port nobody saved");
  }
  if (s.saleFile.empty()) return;

  const std::vector<Receipt> printed = reg.Printed();
  if (printed.size() > 1) fault("the sale printed " + std::to_string(printed.size()) + " times");
  const bool done = has(u"s1.done");
  const bool fail = has(u"s1.fail");
  if (done && fail) fault("both .done and .fail");
  if (done) {
    const std::string bytes = after.at(DataPath(u"s1.done"));
    const std::string expected = printed.empty() ? "(no receipt)"
                                                 : "ZNo=" + std::to_string(printed[0].zno) +
                                                       "\r\nFNo=" + std::to_string(printed[0].receiptno) + "\r\n";
    if (!bytes.starts_with(expected)) fault(".done does not hold the roll's numbers: " + bytes);
  }
  if (fail && !printed.empty()) {
    const auto reason = after.find(DataPath(u"s1.fail.txt"));
    const bool again = reason != after.end() && reason->second.find("TekrarDenenebilir=1") != std::string::npos;
    fault(again ? "a printed receipt answered .fail, can be sent again" : "a printed receipt answered .fail");
  }
  if ((done || fail) && has(u"s1.xml")) fault("answered and still there");
  if (!done && !fail) {
    const auto record = after.find(DataPath(kSaleRecordName));
    const bool named = record != after.end() && record->second.find("s1.xml") != std::string::npos;
    if (!has(u"s1.xml")) fault("no answer and no sale file");
    if (!p.view.questionOpen || !named) fault("neither answered nor asked about and named in the record");
  }
}

// Options of the disk for one run of a scenario: the faults of today's write are switches.
struct DiskFaults {
  bool renameLeftUnflushed = false;
  bool recordNumbersSkipped = false;
  bool ignoresFlushes = false;
};

// Every cut of the scenario; the faults found, and the number of steps.
std::pair<Findings, int> CutEverywhere(const Scenario& s, const DiskFaults& faults) {
  Register reg;
  reg.extra = s.simConfig;
  Findings found;
  std::set<std::string> seen;  // the same disk and register memory give the same outcome
  int steps = 0;
  for (int cut = 0; cut == 0 || cut <= steps; ++cut) {
    reg.Clear();
    reg.PowerOn();
    PowerLine line;
    g_line = &line;
    Program p(line, StartingDisk(), kFolders);
    p.files.renameLeftUnflushed = faults.renameLeftUnflushed;
    p.files.recordNumbersSkipped = faults.recordNumbersSkipped;
    p.files.ignoresFlushes = faults.ignoresFlushes;
    if (!s.fromStart) p.Start();
    const int before = line.Steps();
    if (cut > 0) line.CutAt(before + cut);
    RunCuttable(p, reg, s);
    if (cut == 0) {
      steps = line.Steps() - before;
      continue;
    }
    reg.Keep("cut-");
    std::vector<CrashFileSystem::Disk> disks;
    if (faults.ignoresFlushes) {
      for (auto bytes : {CrashFileSystem::Bytes::Empty, CrashFileSystem::Bytes::NulFilled,
                         CrashFileSystem::Bytes::FirstHalf, CrashFileSystem::Bytes::Whole}) {
        disks.push_back(p.files.Survivors(CrashFileSystem::Names::All, bytes));
      }
    } else {
      // The changes of names since the last flush reach the disk in order, up to any of them.
      for (size_t kept = 0; kept <= p.files.NameChangesSinceFlush(); ++kept) {
        for (auto bytes : {CrashFileSystem::Bytes::Whole, CrashFileSystem::Bytes::Empty,
                           CrashFileSystem::Bytes::NulFilled, CrashFileSystem::Bytes::LastFlushed}) {
          disks.push_back(p.files.Survivors(kept, bytes));
        }
      }
    }
    for (size_t d = 0; d < disks.size(); ++d) {
      std::string key = reg.Read("state.txt");
      for (const auto& [path, bytes] : disks[d]) key += Utf16ToUtf8(path) + '\0' + bytes + '\0';
      if (!seen.insert(key).second) continue;
      const auto record = disks[d].find(DataPath(kSaleRecordName));
      const bool damaged = record != disks[d].end() && ParseSaleRecord(record->second).damaged;
      // A disk that ignores flushes may lose anything; only damage it must not hide.
      if (faults.ignoresFlushes && !damaged) continue;
      reg.Restore("cut-");
      ++found.restarts;
      found.damagedRecords += damaged;
      Restart(reg, s, disks[d], damaged, faults.ignoresFlushes, found, "cut at step " + std::to_string(cut) + "/" +
                                                    std::to_string(steps) + ", disk " + std::to_string(d));
    }
  }
  g_line = nullptr;
  return {found, steps};
}

std::vector<Scenario> Scenarios() {
  const std::string sale = SaleFixture("example.xml");
  const auto pullCableAfter = [](const std::string& call) {
    return [call](Program&, Register& reg, const std::string& fn) {
      if (fn == call) reg.SetCable(false);
    };
  };
  return {
      {"a sale printed", "", sale},
      {"an item refused", "fault AR_add_item_to_basket 1 = -22\n", sale},
      {"a file refused", "", Replaced(sale, "<", "")},
      // The register goes silent; after 30 s the operator is asked and reads the roll.
      {"the operator answering Fiş Çıktı", "", sale, false, pullCableAfter("AR_destroy_basket")},
      {"the operator answering Fiş Çıkmadı", "", sale, false, pullCableAfter("AR_add_item_to_basket")},
      {"an answer owed after the data folder could not be read", "", sale, false,
       [](Program& p, Register&, const std::string& fn) {
         if (fn == "AR_destroy_basket") p.files.unreachable = true;
       },
       [](Program& p, int tick) {
         if (tick == 3) p.files.unreachable = false;
       }},
      {"the settings saved at pairing", "", "", true},
  };
}

// One ctest per scenario, so that they run side by side.
class PowerCut : public ::testing::TestWithParam<size_t> {};

TEST_P(PowerCut, NoCutLeavesASecondReceiptAGuessedAnswerOrAFileWithoutAWayToItsAnswer) {
  const Scenario s = Scenarios()[GetParam()];
  SCOPED_TRACE(s.name);
  const auto [found, steps] = CutEverywhere(s, {});
  EXPECT_GT(steps, 0);
  std::cout << s.name << ": " << steps << " steps, " << found.restarts << " restarts on distinct disks\n";
  EXPECT_TRUE(found.faults.empty()) << found.faults.size() << " faults, the first: " << found.faults.front();
}

// A disk that answers flushes without keeping anything can lose any of it; what the program
// must still do is see a damaged record and hand the files to the operator.
TEST_P(PowerCut, ADiskThatIgnoresFlushesHasItsDamageDetectedAndHandedToTheOperator) {
  const Scenario s = Scenarios()[GetParam()];
  if (s.saleFile.empty()) GTEST_SKIP() << "no sale file";
  SCOPED_TRACE(s.name);
  const auto [found, steps] = CutEverywhere(s, {.ignoresFlushes = true});
  EXPECT_GT(found.damagedRecords, 0) << "no cut left a damaged record: nothing was checked";
  EXPECT_TRUE(found.faults.empty()) << found.faults.size() << " faults, the first: " << found.faults.front();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PowerCut, ::testing::Range<size_t>(0, Scenarios().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name;
                           const std::u16string folded = TrToAscii(Utf8ToUtf16(Scenarios()[info.param].name));
                           for (const char c : Utf16ToUtf8(folded)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             if (c == ' ') name += '_';
                           }
                           return name;
                         });

// The test can fail: the rename of a durable write left unflushed (what a move with
// write-through guarantees on a rename), and a sale road that never writes down the register's
// numbers, are both found.
TEST(PowerCutCheck, TheCrashTestFindsARenameLeftUnflushedAndARecordWithoutTheNumbers) {
  const Scenario printed = Scenarios()[0];
  const auto [unflushed, steps1] = CutEverywhere(printed, {.renameLeftUnflushed = true});
  EXPECT_FALSE(unflushed.faults.empty());
  const auto [skipped, steps2] = CutEverywhere(printed, {.recordNumbersSkipped = true});
  EXPECT_FALSE(skipped.faults.empty());
  for (const auto* found : {&unflushed, &skipped}) {
    if (!found->faults.empty()) std::cout << found->faults.size() << " faults, e.g. " << found->faults.front() << "\n";
  }
}

}  // namespace
