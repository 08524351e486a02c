#include "check/StatusCheck.h"

#include <algorithm>
#include <charconv>

#include "app/outside/KeyValueFile.h"
#include "check/CheckTexts.h"
#include "common/NumberText.h"
#include "common/Utf.h"
#include "port/Clock.h"
#include "port/FileSystem.h"

namespace {

struct StateRule {
  RunState state;
  StatusLevel level;
  const char16_t* text;
};

// Not paired and closed are critical; a start is a warning until the pairing ends (a start that
// hangs shows as a stale file); everything else is ready, unless a sale stays open too long.
constexpr StateRule kStateRules[] = {
    {RunState::Starting, StatusLevel::Warning, check_text::kStarting},
    {RunState::NotPaired, StatusLevel::Critical, check_text::kNotPaired},
    {RunState::Idle, StatusLevel::Ok, check_text::kIdle},
    {RunState::Printing, StatusLevel::Ok, check_text::kPrinting},
    {RunState::WaitingForRegister, StatusLevel::Ok, check_text::kWaitingForRegister},
    {RunState::WaitingForOperator, StatusLevel::Ok, check_text::kWaitingForOperator},
    {RunState::DeviceOperation, StatusLevel::Ok, check_text::kDeviceOperation},
    {RunState::Stopped, StatusLevel::Critical, check_text::kStopped},
    {RunState::FolderUnreadable, StatusLevel::Critical, check_text::kFolderUnreadable},
    {RunState::RecordDamaged, StatusLevel::Warning, check_text::kRecordDamaged},
    {RunState::AnswerOwed, StatusLevel::Warning, check_text::kAnswerOwed},
};

const StateRule* RuleOf(RunState state) {
  for (const StateRule& rule : kStateRules) {
    if (rule.state == state) return &rule;
  }
  return nullptr;
}

std::optional<RunState> StateOfId(const std::u16string& id) {
  for (const RunState state : kRunStates) {
    const std::string_view known = RunStateId(state);
    if (id == std::u16string(known.begin(), known.end())) return state;
  }
  return std::nullopt;
}

std::optional<std::int64_t> PositiveSeconds(const std::u16string& text) {
  const std::string ascii = Utf16ToUtf8(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error != std::errc() || end != ascii.data() + ascii.size() || value < 1 || value > 1000000000) return std::nullopt;
  return value;
}

// "2026-03-07 09:05:03" as seconds of a day count; nullopt for any other text.
std::optional<std::int64_t> CivilSeconds(const std::u16string& text) {
  const std::string t = Utf16ToUtf8(text);
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return std::nullopt;
  auto number = [&](std::size_t at, std::size_t size) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(t.data() + at, t.data() + at + size, value);
    if (error != std::errc() || end != t.data() + at + size) return std::nullopt;
    return value;
  };
  const auto y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2),
             s = number(17, 2);
  if (!y || !mo || !d || !h || !mi || !s || *mo < 1 || *mo > 12 || *d < 1 || *d > 31) return std::nullopt;
  // Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
  const int year = *y - (*mo <= 2);
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yoe = year - era * 400;
  const int doy = (153 * (*mo + (*mo > 2 ? -3 : 9)) + 2) / 5 + *d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  return days * 86400 + *h * 3600 + *mi * 60 + *s;
}

std::u16string LevelWord(StatusLevel level) {
  switch (level) {
    case StatusLevel::Ok: return u"OK";
    case StatusLevel::Warning: return u"WARNING";
    case StatusLevel::Critical: return u"CRITICAL";
    case StatusLevel::Unknown: break;
  }
  return u"UNKNOWN";
}

CheckOutput Answer(StatusLevel level, const std::u16string& text, const std::string& perf = {}) {
  CheckOutput output;
  // One line: a line break inside a value would end the check's text there.
  std::u16string line = u"NILO " + LevelWord(level) + u" - " + text;
  std::replace_if(line.begin(), line.end(), [](char16_t c) { return c < u' '; }, u' ');
  output.out = Utf16ToUtf8(line) + (perf.empty() ? "" : " | " + perf) + "\n";
  output.status = static_cast<int>(level);
  return output;
}

std::string Seconds(std::int64_t value) { return std::to_string(value) + "s"; }

}  // namespace

bool WantsStatusCheck(const std::vector<std::u16string>& args) {
  for (const auto& arg : args) {
    if (arg == u"--") return false;
    if (arg == u"--durum") return true;
  }
  return false;
}

std::optional<StatusCheckOptions> ParseStatusCheckOptions(const std::vector<std::u16string>& args,
                                                          std::u16string& error) {
  StatusCheckOptions options;
  bool folderGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::u16string& arg = args[i];
    if (arg == u"--help" || arg == u"-h") {
      options.help = true;
    } else if (arg == u"--durum" || arg == u"--eski" || arg == u"--operator") {
      if (i + 1 >= args.size()) {
        error = arg == u"--durum" ? std::u16string(check_text::kNoDataFolder) : arg + check_text::kMissingValue;
        return std::nullopt;
      }
      const std::u16string& value = args[++i];
      if (arg == u"--durum") {
        options.dataFolder = value;
        folderGiven = !value.empty();
        continue;
      }
      const std::optional<std::int64_t> seconds = PositiveSeconds(value);
      if (!seconds) {
        error = arg + check_text::kBadSeconds + value + u"\"";
        return std::nullopt;
      }
      (arg == u"--eski" ? options.staleSeconds : options.operatorSeconds) = *seconds;
    } else {
      error = check_text::kNotWithStatus + arg;
      return std::nullopt;
    }
  }
  if (!folderGiven && !options.help) {
    error = check_text::kNoDataFolder;
    return std::nullopt;
  }
  return options;
}

std::optional<StatusLevel> LevelOfState(RunState state) {
  const StateRule* rule = RuleOf(state);
  return rule ? std::optional<StatusLevel>(rule->level) : std::nullopt;
}

CheckOutput RunStatusCheck(const std::vector<std::u16string>& args, const FileSystem& files,
                           const CodePage& codePage, const Clock& clock) {
  std::u16string error;
  const std::optional<StatusCheckOptions> options = ParseStatusCheckOptions(args, error);
  if (!options) {
    CheckOutput output = Answer(StatusLevel::Unknown, error);
    output.err = Utf16ToUtf8(check_text::kUsage) + "\n";
    return output;
  }
  if (options->help) return CheckOutput{Utf16ToUtf8(check_text::kUsage) + "\n", {}, 0};

  std::u16string folder = options->dataFolder;
  const bool slashes = folder.find(u'/') != std::u16string::npos && folder.find(u'\\') == std::u16string::npos;
  if (folder.back() != u'\\' && folder.back() != u'/') folder += slashes ? u'/' : u'\\';
  const std::u16string path = folder + kStatusFileName;
  const FileProbe probe = files.ProbeFile(path);
  if (probe.presence == Presence::NotThere) return Answer(StatusLevel::Unknown, check_text::kStatusMissing + path);
  const std::optional<std::string> bytes =
      probe.presence == Presence::There ? files.ReadFile(path) : std::nullopt;
  if (!bytes) {
    return Answer(StatusLevel::Unknown, check_text::kStatusUnreadable + path +
                                            (probe.reason.empty() ? u"" : u" (" + probe.reason + u")"));
  }
  auto value = [&](const char* key) { return KeyValueOf(*bytes, key, codePage); };
  const std::u16string stateId = value("Durum");
  if (stateId.empty()) return Answer(StatusLevel::Unknown, check_text::kStatusNoState + path);
  const std::optional<RunState> state = StateOfId(stateId);
  const StateRule* rule = state ? RuleOf(*state) : nullptr;
  if (!rule) return Answer(StatusLevel::Unknown, check_text::kUnknownState + stateId);

  // The age from the file's own write time: a moment in UTC, where the times inside the file
  // are local times without a zone.
  const std::optional<std::int64_t> writtenMs = files.UnixMsOf(probe.stamp);
  if (!writtenMs) return Answer(StatusLevel::Unknown, check_text::kStatusNoTime + path);
  const std::int64_t age = std::max<std::int64_t>(0, (clock.UnixMs() - *writtenMs) / 1000);

  // How long the open sale has been open: its start and the write time are the program's own
  // local times, so their difference needs no zone; the file's age adds what passed since.
  const std::u16string openName = value("AcikSatis");
  std::int64_t openFor = 0;
  if (!openName.empty()) {
    const auto since = CivilSeconds(value("AcikSatisBaslangic"));
    const auto written = CivilSeconds(value("YazmaZamani"));
    if (since && written) openFor = std::max<std::int64_t>(0, *written - *since) + age;
  }
  const bool operatorAsked = *state == RunState::WaitingForOperator || *state == RunState::RecordDamaged;
  const std::int64_t operatorWait = operatorAsked ? openFor : 0;

  StatusLevel level = rule->level;
  std::u16string text = rule->text;
  if (*state == RunState::Printing && !value("Satis").empty()) text += u": " + value("Satis");
  if (!openName.empty()) {
    text += u": " + openName + u", " + IntText(openFor) + check_text::kOpenFor;
    if (openFor > options->operatorSeconds) {
      level = std::max(level, StatusLevel::Warning);
      text += check_text::kOverLimit + IntText(options->operatorSeconds) + check_text::kSeconds + u")";
    }
  }
  if (age > options->staleSeconds && *state != RunState::Stopped) {
    level = StatusLevel::Critical;
    text = check_text::kStale + IntText(age) + check_text::kStaleFor + check_text::kOverLimit +
           IntText(options->staleSeconds) + check_text::kSeconds + u")" + check_text::kStaleMeans + text;
  } else {
    text += check_text::kWrittenAgo + IntText(age) + check_text::kWrittenAgoEnd;
  }
  if (level != StatusLevel::Ok && !value("SonHata").empty()) text += check_text::kLastError + value("SonHata");

  const std::string limit = std::to_string(options->operatorSeconds);
  std::string perf = "yas=" + Seconds(age) + ";;" + std::to_string(options->staleSeconds) +
                     " operator_bekleme=" + Seconds(operatorWait) + ";" + limit +
                     " acik_satis=" + Seconds(openFor) + ";" + limit;
  for (const auto& [label, key] : {std::pair{"bugun_done", "BugunDone"}, std::pair{"bugun_fail", "BugunFail"}}) {
    const std::u16string count = value(key);
    if (!count.empty() && std::all_of(count.begin(), count.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
      perf += std::string(" ") + label + "=" + Utf16ToUtf8(count);
    }
  }
  return Answer(level, text, perf);
}
