#include "check/SupportBundle.h"

#include <algorithm>
#include <vector>

#include "app/outside/KeptLog.h"
#include "app/outside/KeyValueFile.h"
#include "app/outside/RunningSetup.h"
#include "app/sale/SaleRecord.h"
#include "app/settings/Settings.h"
#include "app/outside/StatusFile.h"
#include "check/CheckTexts.h"
#include "check/CustomerNumbers.h"
#include "check/ZipWriter.h"
#include "common/NumberText.h"
#include "common/Utf.h"
#include "port/FileSystem.h"
#include "port/Host.h"
#include "port/Regional.h"

namespace {

using namespace check_text;

// The files of the data folder a support call needs, under their own names.
const std::u16string kSingleFiles[] = {kStatusFileName,  std::u16string(kSettingsFileName),
                                       kSaleRecordName,  kDamagedRecordName,
                                       u"init.done",     u"init.fail"};
constexpr char16_t kReasonSuffix[] = u".fail.txt";
constexpr std::size_t kListedSaleFiles = 50;
// A file beyond this is named in the summary, not packed: the ZIP stays small enough to mail and
// within the 4 GB a ZIP without its 64-bit extension can hold.
constexpr std::int64_t kLargestFile = 64 * 1024 * 1024;

std::u16string Trimmed(std::u16string path) {
  while (path.size() > 1 && (path.back() == u'\\' || path.back() == u'/')) path.pop_back();
  return path;
}

std::size_t LastSeparator(const std::u16string& path) { return path.find_last_of(u"\\/"); }

std::u16string Join(const std::u16string& folder, const std::u16string& name) {
  const bool slashes = folder.find(u'/') != std::u16string::npos && folder.find(u'\\') == std::u16string::npos;
  return folder + (slashes ? u"/" : u"\\") + name;
}

std::u16string Digits2(int value) { return std::u16string{char16_t(u'0' + value / 10 % 10), char16_t(u'0' + value % 10)}; }

std::u16string Stamp(const LocalTime& t) {
  return IntText(t.year) + Digits2(t.month) + Digits2(t.day) + u"-" + Digits2(t.hour) + Digits2(t.minute) +
         Digits2(t.second);
}

struct Entry {
  std::u16string name;  // inside the ZIP
  std::string bytes;
};

struct Gathered {
  std::vector<Entry> entries;
  std::vector<std::u16string> missing;
  std::vector<std::u16string> unreadable;
  std::vector<std::u16string> tooLarge;
};

// Adds the file when it is there; otherwise says why not.
void Take(const FileSystem& files, const std::u16string& path, const std::u16string& zipName, Gathered& g) {
  const FileProbe probe = files.ProbeFile(path);
  if (probe.presence == Presence::NotThere) return g.missing.push_back(zipName);
  if (probe.presence == Presence::There && probe.stamp.size > kLargestFile) {
    return g.tooLarge.push_back(zipName + u" (" + IntText(probe.stamp.size) + kBundleBytes);
  }
  std::optional<std::string> bytes = probe.presence == Presence::There ? files.ReadFile(path) : std::nullopt;
  if (!bytes) return g.unreadable.push_back(zipName + (probe.reason.empty() ? u"" : u" (" + probe.reason + u")"));
  g.entries.push_back({zipName, std::move(*bytes)});
}

bool EndsWith(const std::u16string& name, std::u16string_view suffix) {
  return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<std::u16string> NamesEndingIn(const FileSystem& files, const std::u16string& folder,
                                          std::u16string_view suffix) {
  std::vector<std::u16string> names;
  // The system may match the mask on short names too: the long name decides.
  std::u16string mask(1, u'*');
  mask += suffix;
  for (auto& name : files.ListFiles(folder, mask)) {
    if (EndsWith(name, suffix)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Summary {
 public:
  void Line(const std::u16string& text) { text_ += Utf16ToUtf8(text) + "\r\n"; }
  void Fact(const char16_t* label, const std::u16string& value) { Line(std::u16string(label) + value); }
  std::string Bytes() const { return text_; }

 private:
  std::string text_;
};

std::u16string VersionOf(const CheckProgram& program, const std::u16string& path) {
  if (!program.host) return kBundleNotOnThisSystem;
  return program.host->FileVersion(path).value_or(kBundleNoVersion);
}

const Entry* Find(const std::vector<Entry>& entries, const std::u16string& name) {
  for (const Entry& e : entries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// The register's device id, as the settings (second line) and the status file give it: support
// needs it, and it may hold ten digits.
std::vector<std::string> DeviceIds(const std::vector<Entry>& entries, const CodePage& codePage) {
  std::vector<std::string> ids;
  if (const Entry* settings = Find(entries, std::u16string(kSettingsFileName))) {
    const std::string& bytes = settings->bytes;
    const std::size_t first = bytes.find_first_of("\r\n");
    if (first != std::string::npos) {
      const std::size_t start = bytes.find_first_not_of("\r\n", first);
      const std::size_t end = start == std::string::npos ? start : bytes.find_first_of("\r\n", start);
      if (start != std::string::npos) ids.push_back(bytes.substr(start, end == std::string::npos ? end : end - start));
    }
  }
  if (const Entry* status = Find(entries, kStatusFileName)) {
    ids.push_back(Utf16ToUtf8(KeyValueOf(status->bytes, "CihazId", codePage)));
  }
  // Too short to hold a customer number: nothing to keep.
  std::erase_if(ids, [](const std::string& id) { return id.size() < 10; });
  return ids;
}

}  // namespace

BundleResult WriteSupportBundle(FileSystem& files, const Clock& clock, const CodePage& codePage,
                                const Regional& regional, const CheckProgram& program,
                                const std::u16string& dataFolderGiven, const std::u16string& zipPathGiven) {
  BundleResult result;
  const std::u16string dataFolder = Trimmed(dataFolderGiven);
  if (!files.FolderExists(dataFolder)) {
    result.error = kBundleNoFolder + dataFolder;
    return result;
  }
  const std::size_t cut = LastSeparator(dataFolder);
  const std::u16string exeFolder = cut == std::u16string::npos ? u"." : dataFolder.substr(0, cut);
  const std::u16string folderName = cut == std::u16string::npos ? dataFolder : dataFolder.substr(cut + 1);
  const LocalTime now = clock.Local();
  // In the data folder by default: whoever may read it may write there (the program's own folder
  // is read-only for users), and the program takes only *.xml from it.
  result.zipPath = zipPathGiven.empty() ? Join(dataFolder, u"NiloDestek-" + folderName + u"-" + Stamp(now) + u".zip")
                                        : zipPathGiven;

  Gathered g;
  for (const std::u16string& name : kSingleFiles) Take(files, Join(dataFolder, name), name, g);

  const std::u16string logFolder = Join(dataFolder, kKeptLogFolder);
  const long today = DayNumber(now.year, now.month, now.day);
  int logs = 0;
  for (const std::u16string& name : NamesEndingIn(files, logFolder, u".log")) {
    long day = 0;
    // A day ahead of today is a clock set wrong: exactly what support wants to see.
    if (!KeptLogDay(name, &day) || today - day >= kBundleLogDays) continue;
    Take(files, Join(logFolder, name), std::u16string(kKeptLogFolder) + u"/" + name, g);
    ++logs;
  }

  // The last failures by the time their reason was written; the name breaks a tie.
  std::vector<std::pair<std::int64_t, std::u16string>> reasons;
  for (const std::u16string& name : NamesEndingIn(files, dataFolder, kReasonSuffix)) {
    reasons.emplace_back(files.ProbeFile(Join(dataFolder, name)).stamp.writeTime, name);
  }
  std::sort(reasons.begin(), reasons.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  const std::size_t reasonsTaken = std::min(reasons.size(), kBundleFailReasons);
  for (std::size_t i = 0; i < reasonsTaken; ++i) {
    Take(files, Join(dataFolder, reasons[i].second), u"Nedenler/" + reasons[i].second, g);
  }

  Summary s;
  s.Line(kBundleTitle);
  s.Fact(kBundleMade, DateTimeText(now));
  s.Fact(kBundleDataFolder, dataFolder);
  s.Fact(kBundleChecker, program.version + u" " + program.architecture);
  s.Fact(kBundleProgram, VersionOf(program, Join(exeFolder, u"Nilo.exe")));
  s.Fact(kBundleLibrary, VersionOf(program, Join(exeFolder, kDeviceLibraryFile)));
  if (program.host) {
    s.Fact(kBundleWindows, program.host->WindowsVersion() + kBundleCodePage + IntText(program.host->AnsiCodePage()) +
                               kBundleDecimal + regional.DecimalSeparator() + u"'");
  } else {
    s.Fact(kBundleWindows, kBundleNotOnThisSystem);
  }
  if (const Entry* status = Find(g.entries, kStatusFileName)) {
    for (const char* key : {"Durum", "Surum", "Mimari", "Port", "CihazId", "YazmaZamani", "AcikSatis", "SonHata"}) {
      s.Line(std::u16string(kBundleStatusKey) + Utf8ToUtf16(key) + u": " + KeyValueOf(status->bytes, key, codePage));
    }
  }
  s.Fact(kBundleLogs, IntText(logs));
  s.Fact(kBundleReasons, IntText(static_cast<std::int64_t>(reasons.size())) + kBundleReasonsTaken +
                              IntText(static_cast<std::int64_t>(reasonsTaken)));
  const std::vector<std::u16string> waiting = NamesEndingIn(files, dataFolder, u".xml");
  s.Fact(kBundleSaleFiles, IntText(static_cast<std::int64_t>(waiting.size())));
  for (std::size_t i = 0; i < waiting.size() && i < kListedSaleFiles; ++i) s.Line(u"  " + waiting[i]);
  s.Line(kBundleSaleFilesLeftOut);
  s.Line(kBundleContents);
  for (const Entry& e : g.entries) {
    s.Line(u"  " + e.name + u" (" + IntText(static_cast<std::int64_t>(e.bytes.size())) + kBundleBytes);
  }
  for (const auto& name : g.missing) s.Fact(kBundleMissing, name);
  for (const auto& name : g.unreadable) s.Fact(kBundleUnreadable, name);
  for (const auto& name : g.tooLarge) s.Fact(kBundleTooLarge, name);

  const std::vector<std::string> deviceIds = DeviceIds(g.entries, codePage);
  int masked = 0;
  ZipWriter zip;
  std::vector<std::pair<std::u16string, std::string>> maskedEntries;
  for (Entry& e : g.entries) {
    int here = 0;
    maskedEntries.emplace_back(e.name, MaskCustomerNumbers(e.bytes, &here, deviceIds));
    masked += here;
  }
  s.Fact(kBundleMasked, IntText(masked));
  // The summary names files and folders, which may carry a number too.
  result.summary = MaskCustomerNumbers(s.Bytes(), nullptr, deviceIds);
  bool zipped = zip.Add("OZET.txt", "\xEF\xBB\xBF" + result.summary, now);
  for (const auto& [name, bytes] : maskedEntries) {
    zipped = zipped && zip.Add(MaskCustomerNumbers(Utf16ToUtf8(name), nullptr, deviceIds), bytes, now);
  }
  if (!zipped || !files.WriteFile(result.zipPath, zip.Finish())) {
    result.error = kBundleNotWritten + result.zipPath;
    return result;
  }
  result.written = true;
  return result;
}
