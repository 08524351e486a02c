#include "app/outside/KeptLog.h"

#include "common/Utf.h"
#include "port/FileSystem.h"
#include "app/outside/SupportTexts.h"

namespace {

constexpr char16_t kPrefix[] = u"NiloOKC-";
constexpr char16_t kExtension[] = u".log";
constexpr char16_t kMask[] = u"NiloOKC-*.log";
// Lines logged before the data folder is known; start-up says little, this is only a bound.
constexpr std::size_t kEarlyLines = 1000;

std::u16string Digits(int value, std::size_t width) {
  std::u16string text;
  for (unsigned v = value < 0 ? 0u : static_cast<unsigned>(value); v > 0 || text.empty(); v /= 10)
    text.insert(text.begin(), static_cast<char16_t>(u'0' + v % 10));
  while (text.size() < width) text.insert(text.begin(), u'0');
  return text.substr(text.size() - width);
}

std::u16string Stamped(const LocalTime& t, const std::u16string& line) {
  return Digits(t.year, 4) + u"-" + Digits(t.month, 2) + u"-" + Digits(t.day, 2) + u" " + Digits(t.hour, 2) +
         u":" + Digits(t.minute, 2) + u":" + Digits(t.second, 2) + u"." + Digits(t.millisecond, 3) + u" " + line;
}

}  // namespace

std::u16string KeptLogName(const LocalTime& t) {
  return kPrefix + Digits(t.year, 4) + Digits(t.month, 2) + Digits(t.day, 2) + kExtension;
}

long DayNumber(int year, int month, int day) {
  // Days from civil (proleptic Gregorian), counted from 1970-01-01.
  year -= month <= 2;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

bool KeptLogDay(const std::u16string& name, long* day) {
  const std::u16string_view prefix(kPrefix), extension(kExtension);
  if (name.size() != prefix.size() + 8 + extension.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - extension.size(), extension.size(), extension) != 0) return false;
  int digits[8];
  for (int i = 0; i < 8; ++i) {
    const char16_t c = name[prefix.size() + static_cast<std::size_t>(i)];
    if (c < u'0' || c > u'9') return false;
    digits[i] = c - u'0';
  }
  const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
  const int month = digits[4] * 10 + digits[5];
  const int dayOfMonth = digits[6] * 10 + digits[7];
  if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31) return false;
  *day = DayNumber(year, month, dayOfMonth);
  return true;
}

std::vector<std::u16string> KeptLog::Open(const std::u16string& dataFolder, const std::u16string& startLine) {
  folder_ = dataFolder + u"\\" + kKeptLogFolder;
  if (!files_.FolderExists(folder_)) files_.CreateFolder(folder_);
  const LocalTime now = clock_.Local();
  const long today = DayNumber(now.year, now.month, now.day);
  for (const std::u16string& name : files_.ListFiles(folder_, kMask)) {
    long day = 0;
    if (KeptLogDay(name, &day) && today - day > kKeptLogDays) files_.DeleteFile(folder_ + u"\\" + name);
  }
  std::vector<std::u16string> notices;
  // Stamped with the time of the first line it heads, so the file's times never go back.
  const LocalTime startTime = early_.empty() ? now : early_.front().first;
  if (std::u16string notice = Write(Stamped(startTime, startLine), startTime); !notice.empty())
    notices.push_back(std::move(notice));
  for (const auto& [time, line] : early_) {
    std::u16string notice = Write(Stamped(time, line), time);
    if (!notice.empty()) notices.push_back(std::move(notice));
  }
  early_.clear();
  return notices;
}

std::u16string KeptLog::Append(const std::u16string& line) {
  const LocalTime now = clock_.Local();
  if (folder_.empty()) {
    if (early_.size() < kEarlyLines) early_.emplace_back(now, line);
    return {};
  }
  return Write(Stamped(now, line), now);
}

void KeptLog::Flush() {
  // Today's file, where the lines just appended went.
  if (!folder_.empty()) files_.AppendFile(folder_ + u"\\" + KeptLogName(clock_.Local()), "", true);
}

std::u16string KeptLog::Write(const std::u16string& stamped, const LocalTime& t) {
  const std::u16string path = folder_ + u"\\" + KeptLogName(t);
  if (files_.AppendFile(path, Utf16ToUtf8(stamped) + "\r\n", false)) {
    failing_ = false;
    return {};
  }
  if (failing_) return {};
  failing_ = true;
  return support_text::kKeptLogNotWritten + path;
}
