#include "i686/ArchitectureRun.h"

#include <algorithm>
#include <cstdio>

#include "PairedTill.h"
#include "support/Files.h"

namespace arch {

namespace {

// The machine field of a PE file's header; nullopt when the file is not a readable PE image.
std::optional<WORD> Machine(const std::wstring& path) {
  const std::optional<std::string> bytes = ReadBytes(path);
  if (!bytes || bytes->size() < 0x40 || bytes->compare(0, 2, "MZ") != 0) return std::nullopt;
  DWORD header = 0;
  std::copy_n(bytes->data() + 0x3C, sizeof header, reinterpret_cast<char*>(&header));
  if (header + 6 > bytes->size() || bytes->compare(header, 4, std::string("PE\0\0", 4)) != 0) return std::nullopt;
  WORD machine = 0;
  std::copy_n(bytes->data() + header + 4, sizeof machine, reinterpret_cast<char*>(&machine));
  return machine;
}

std::wstring WithBackslash(std::wstring folder) {
  for (auto& c : folder) c = c == L'/' ? L'\\' : c;
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder;
}

}  // namespace

Build X86_64() { return {"x86_64", TestProgramFolder(), IMAGE_FILE_MACHINE_AMD64}; }

Build I686() {
  wchar_t folder[MAX_PATH * 2] = L"";
  const DWORD length = GetEnvironmentVariableW(L"NILO_I686_BIN", folder, MAX_PATH * 2);
  return {"i686", length > 0 && length < MAX_PATH * 2 ? WithBackslash(folder) : std::wstring(),
          IMAGE_FILE_MACHINE_I386};
}

void RequireBuild(const Build& build) {
  ASSERT_FALSE(build.folder.empty()) << "NILO_I686_BIN does not name the i686 build's bin folder "
                                        "(build the win32 preset; ctest sets the variable)";
  for (const wchar_t* file : {L"Nilo.exe", L"libArExternalEasy.dll", L"nilo-check.exe"}) {
    const std::wstring path = build.folder + file;
    const std::optional<WORD> machine = Machine(path);
    ASSERT_TRUE(machine.has_value()) << Narrow(path) << " is missing or not a Windows program";
    ASSERT_EQ(*machine, build.machine) << Narrow(path) << " is not an " << build.name << " build";
  }
}

const std::vector<std::string>* Record::Find(const std::string& what) const {
  for (const auto& [name, lines] : items)
    if (name == what) return &lines;
  return nullptr;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

void ExpectSameRecords(const Record& x86_64, const Record& i686) {
  std::vector<std::string> names64, names32;
  for (const auto& item : x86_64.items) names64.push_back(item.first);
  for (const auto& item : i686.items) names32.push_back(item.first);
  EXPECT_EQ(names64, names32) << "the two runs did not leave the same things behind";
  for (const auto& [what, lines64] : x86_64.items) {
    const std::vector<std::string>* lines32 = i686.Find(what);
    if (!lines32) continue;
    const std::size_t common = std::min(lines64.size(), lines32->size());
    std::size_t line = 0;
    while (line < common && lines64[line] == (*lines32)[line]) ++line;
    if (line == common && lines64.size() == lines32->size()) continue;
    ADD_FAILURE() << what << ": first difference at line " << line + 1 << " of " << lines64.size()
                  << " (x86_64) and " << lines32->size() << " (i686)\n  x86_64: "
                  << (line < lines64.size() ? lines64[line] : "(no more lines)")
                  << "\n  i686:   " << (line < lines32->size() ? (*lines32)[line] : "(no more lines)");
  }
}

std::wstring SourceFile(const std::string& relative) {
  std::wstring path = L"" NILO_SOURCE_DIR L"\\" + std::wstring(relative.begin(), relative.end());
  for (auto& c : path) c = c == L'/' ? L'\\' : c;
  return path;
}

void LayTill(const Build& build, Till& till, const std::string& simConfig, bool detailed) {
  ASSERT_TRUE(till.Ready()) << Narrow(till.Error());
  ASSERT_TRUE(CopyFileW((build.folder + L"Nilo.exe").c_str(), till.ExePath().c_str(), FALSE));
  ASSERT_TRUE(till.ReplaceLibrary(build.folder + L"libArExternalEasy.dll"));
  ASSERT_TRUE(till.WriteSimConfig(simConfig));
  ASSERT_TRUE(paired::WriteSettingsFile(till, detailed, L"Teşekkürler, iyi günler"));
}

void StartPaired(const Build& build, NiloProcess& nilo, const Till& till) {
  const ULONGLONG started = GetTickCount64();
  ASSERT_NO_FATAL_FAILURE(paired::StartPairedTill(nilo, till, kStartMs, kStepMs));
  std::printf("%s: paired, init.done written %llu s after the start\n", build.name.c_str(),
              (GetTickCount64() - started) / 1000);
}

std::wstring WaitForAnswer(const Till& till, const std::wstring& name) {
  const std::wstring data = till.DataFolder() + L"\\";
  std::wstring answer;
  const bool answered = PollUntil(kStepMs, [&] {
    for (const wchar_t* kind : {L".done", L".fail"})
      if (FileExists(data + name + kind)) answer = name + kind;
    return !answer.empty() && !FileExists(data + name + L".xml");
  });
  return answered ? answer : std::wstring();
}

std::vector<std::string> LogRecord(const NiloProcess& nilo, const Till& till) {
  const std::string root = Narrow(till.Root());
  std::vector<std::string> lines;
  for (const std::wstring& wide : paired::LogLines(nilo)) {
    std::string line = Narrow(wide);
    for (std::size_t at; (at = line.find(root)) != std::string::npos;) line.replace(at, root.size(), "<till>\\");
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> WithoutRepeatedCalls(const std::vector<std::string>& journal, std::size_t longest,
                                              const std::vector<std::string>& calls) {
  const auto collapsible = [&](const std::string& line) {
    return std::find(calls.begin(), calls.end(), line.substr(0, line.find('('))) != calls.end();
  };
  std::vector<std::string> kept;
  for (const std::string& line : journal) {
    kept.push_back(line);
    for (std::size_t block = 1; block <= longest && 2 * block <= kept.size(); ++block) {
      const auto start = kept.end() - static_cast<std::ptrdiff_t>(block);
      if (std::all_of(start, kept.end(), collapsible) &&
          std::equal(start, kept.end(), kept.end() - static_cast<std::ptrdiff_t>(2 * block))) {
        kept.resize(kept.size() - block);
        break;
      }
    }
  }
  return kept;
}

}  // namespace arch
