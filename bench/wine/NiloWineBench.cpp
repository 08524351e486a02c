// nilo_wine_bench.exe: figures of the exchange folder measured under Wine (tools/bench-wine.sh).
//   1. One look of the program at a folder of 12,000 answered sales (.done), against a bare
//      listing of the same folder: the look with its listing, and the look the folder watch
//      lets skip.
//   2. The real Nilo.exe, paired with the stand-in register, in a till whose DataFolder holds
//      12,000 answered sales: its CPU time while idle, then the hand-off of sales dropped one
//      at a time (written under another name, renamed to .xml), from the rename to the .done.
//   3. The real Nilo.exe started in a till whose DataFolder holds 2,000 sale files left from
//      before (answered .fail without printing), against one that holds none: the start to the
//      pairing, the hand-off of a sale dropped right after it, and the time until every file
//      left from before is answered.
// Output: one line per figure. Exit code 0 when every sale was answered.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/sale/ExchangeFolder.h"
#include "support/Files.h"
#include "support/NiloProcess.h"
#include "support/Till.h"
#include "support/Timing.h"
#include "shell/ShellTexts.h"
#include "win32/CngSha256.h"
#include "win32/MsXmlDom.h"
#include "win32/Win32Clock.h"
#include "win32/Win32CodePage.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32FolderWatch.h"
#include "win32/Win32Host.h"
#include "win32/Win32Regional.h"
#include "win32/Win32View.h"
#include "win32/WinText.h"

namespace {

constexpr int kAnswered = 12000;
constexpr int kRepeats = 25;
constexpr int kSales = 40;
constexpr DWORD kIdleMs = 30000;
constexpr int kLeftovers = 2000;

double NowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const std::size_t index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

template <typename Body>
double MedianMs(Body body) {
  std::vector<double> times;
  for (int i = 0; i < kRepeats; ++i) {
    const double start = NowMs();
    body();
    times.push_back(NowMs() - start);
  }
  return Percentile(times, 0.5);
}

// `count` files named sale0 .. with the extension: answered sales (.done) or sales present at
// start (.xml, seen and never printed).
bool Fill(const std::wstring& folder, int count, const wchar_t* extension) {
  const std::string done = "ZNo=1\r\nFNo=1\r\nYazd\xFDrma i\xFElemi ba\xFE" "ar\xFDl\xFD...\r\n";
  for (int i = 0; i < count; ++i) {
    if (!WriteBytes(folder + L"\\sale" + std::to_wstring(i) + extension, done)) return false;
  }
  return true;
}

bool FillWithAnswers(const std::wstring& folder, int count) { return Fill(folder, count, L".done"); }

std::size_t BareListing(const std::wstring& folder, const wchar_t* mask) {
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileExW((folder + L"\\" + mask).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return 0;
  std::size_t count = 0;
  do ++count;
  while (FindNextFileW(find, &found));
  FindClose(find);
  return count;
}

void MeasureLook(const std::wstring& folder, const char* what) {
  Win32View view;
  Win32FileSystem files;
  Win32CodePage codePage;
  Win32Regional regional;
  Win32Clock clock;
  Win32Host host;
  MsXmlDom xml;
  Win32FolderWatch watch;
  DeviceLibrary device;
  CngSha256 sha256;
  AppContext ctx(Ports{view, files, codePage, regional, clock, host, device, xml, watch, sha256});
  ctx.DataFolder = FromWide(folder);
  watch.Watch(ctx.DataFolder);
  ExchangeFolder exchange;
  exchange.MarkPresentSaleFilesSeen(ctx);

  std::size_t entries = 0, matches = 0;
  const double bareAll = MedianMs([&] { entries = BareListing(folder, L"*"); });
  const double bareXml = MedianMs([&] { matches = BareListing(folder, L"*.xml"); });
  bool picked = false;
  const double full = MedianMs([&] {
    exchange.LookAgain();  // as after a reported change
    picked |= !exchange.NextSaleFile(ctx).empty();
  });
  // Wine looks a name up by scanning the folder when no file has exactly that name; the sale
  // road asks for results that are not there (stale answers, the rename's target).
  const std::wstring missing = folder + L"\\no-such-sale.done";
  const double missed = MedianMs([&] { GetFileAttributesW(missing.c_str()); });
  exchange.NextSaleFile(ctx);
  const double skipped = MedianMs([&] { picked |= !exchange.NextSaleFile(ctx).empty(); });
  std::printf("look at %s: %zu entries, bare listing of * %.2f ms, of *.xml %.2f ms (%zu found); the program's look "
              "%.2f ms with its listing, %.4f ms when the watch lets it skip the listing; a name not in the folder "
              "takes %.2f ms to look up%s\n",
              what, entries, bareAll, bareXml, matches, full, skipped, missed, picked ? " (A FILE WAS PICKED)" : "");
}

std::string Settings() { return "3\r\nKR5807491359\r\n0\r\n120\r\n0\r\n\r\n"; }

// Waits for `path` to exist, woken by the folder's change notification.
bool WaitForAnswer(HANDLE change, const std::wstring& path, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount64() >= deadline) return false;
    WaitForSingleObject(change, 20);
    FindNextChangeNotification(change);
  }
  return true;
}

// One till: `answered` answered sales in its DataFolder before the start; idle time (marked on
// the output for tools/bench-wine.sh, which reads the process's CPU time), then the hand-off.
bool MeasureProgram(int answered, bool idle) {
  Till till;
  if (!till.Ready()) return std::printf("till: %s\n", Narrow(till.Error()).c_str()), false;
  const std::wstring data = till.DataFolder();
  CreateDirectoryW(data.c_str(), nullptr);
  if (!WriteBytes(data + L"\\NiloOKC.ini", Settings()) || !FillWithAnswers(data, answered)) return false;

  NiloProcess nilo(till);
  std::wstring error;
  if (!nilo.Start(&error) || !nilo.WaitForWindow(ToWide(shell_text::kCaptionNormal), kStartTimeoutMs))
    return std::printf("start: %s\n", Narrow(error).c_str()), false;
  if (!WaitForFile(data + L"\\init.done", kStartTimeoutMs) ||
      !PollUntil(kStartTimeoutMs, [&] { return IsIconic(nilo.Window()) != FALSE; }))
    return std::printf("not paired\n"), false;
  PollUntil(3000, [] { return false; });  // pairing's last messages

  if (idle) {
    // The till's folder name is unique: the script finds the program's process by it.
    const std::wstring root = till.Root();
    const std::wstring name = root.substr(root.rfind(L'\\', root.size() - 2) + 1);
    std::printf("idle-begin %s %d %lu\n", Narrow(name.substr(0, name.size() - 1)).c_str(), answered, kIdleMs);
    Sleep(kIdleMs);
    std::printf("idle-end\n");
  }

  HANDLE change = FindFirstChangeNotificationW(data.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  const std::string sale = ReadBytes(L"" NILO_EXAMPLES_DIR L"/01-plain-sale.xml").value_or("");
  if (sale.empty()) return std::printf("no example sale\n"), false;
  std::vector<double> handOff;
  for (int i = 0; i < kSales; ++i) {
    const std::wstring name = data + L"\\bench" + std::to_wstring(i);
    if (!WriteBytes(name + L".part", sale)) return false;
    Sleep(200 + 37 * (i % 7));  // drops at no fixed phase of the poll
    const double dropped = NowMs();
    MoveFileW((name + L".part").c_str(), (name + L".xml").c_str());
    if (!WaitForAnswer(change, name + L".done", kStartTimeoutMs)) {
      std::printf("hand-off: sale %d not answered (%s)\n", i,
                  FileExists(name + L".fail") ? "answered .fail" : "no answer");
      FindCloseChangeNotification(change);
      return false;
    }
    handOff.push_back(NowMs() - dropped);
  }
  FindCloseChangeNotification(change);
  std::string each;
  for (double ms : handOff) {
    each += ' ';
    each += std::to_string(static_cast<int>(ms));
  }
  std::printf("hand-off, each sale in ms:%s\n", each.c_str());
  std::printf("hand-off: %d answered entries, %d sales, p50 %.1f ms, p90 %.1f ms, max %.1f ms\n", answered, kSales, Percentile(handOff, 0.5),
              Percentile(handOff, 0.9), Percentile(handOff, 1.0));
  nilo.SendExitRequest();
  return true;
}

// One till with `leftovers` sale files present at start: how long until it is paired, how long a
// sale dropped then waits for its answer, and how long until the files from before are answered.
bool MeasureLeftovers(int leftovers) {
  Till till;
  if (!till.Ready()) return std::printf("till: %s\n", Narrow(till.Error()).c_str()), false;
  const std::wstring data = till.DataFolder();
  CreateDirectoryW(data.c_str(), nullptr);
  if (!WriteBytes(data + L"\\NiloOKC.ini", Settings()) || !Fill(data, leftovers, L".xml")) return false;
  const std::string sale = ReadBytes(L"" NILO_EXAMPLES_DIR L"/01-plain-sale.xml").value_or("");
  if (sale.empty()) return std::printf("no example sale\n"), false;

  const double started = NowMs();
  NiloProcess nilo(till);
  std::wstring error;
  if (!nilo.Start(&error)) return std::printf("start: %s\n", Narrow(error).c_str()), false;
  const DWORD kLongMs = 600000;
  if (!WaitForFile(data + L"\\init.done", kLongMs)) return std::printf("not paired\n"), false;
  const double paired = NowMs() - started;
  if (!WriteBytes(data + L"\\new.part", sale)) return false;
  const double dropped = NowMs();
  MoveFileW((data + L"\\new.part").c_str(), (data + L"\\new.xml").c_str());
  if (!WaitForFile(data + L"\\new.done", kLongMs)) return std::printf("the new sale was not printed\n"), false;
  const double handOff = NowMs() - dropped;
  const bool answered = PollUntil(kLongMs, [&] {
    return BareListing(data, L"*.xml") == 0 && BareListing(data, L"*.fail") == static_cast<std::size_t>(leftovers);
  });
  const double allAnswered = NowMs() - started;
  std::printf("left from before: %d files; start to paired %.0f ms; a sale dropped then answered in %.0f ms; every "
              "file from before answered %.0f ms after the start%s\n",
              leftovers, paired, handOff, allAnswered, answered ? "" : " (NOT ALL ANSWERED)");
  nilo.SendExitRequest();
  nilo.WaitForExit(kExitTimeoutMs);
  return answered;
}

// A folder of `count` files with `extension`, in the temporary folder, looked at and removed.
bool LookAtFolder(const wchar_t* extension, const char* what) {
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  const std::wstring folder = std::wstring(temp, length) + L"nilo-bench-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  const bool filled = Fill(folder, kAnswered, extension);
  if (filled) MeasureLook(folder, what);
  else std::printf("cannot fill %s\n", Narrow(folder).c_str());
  RemoveTree(folder);
  return filled;
}

}  // namespace

// No argument: every figure. "handoff": only the hand-off in an empty DataFolder. "leftovers":
// only the start beside files left from before.
int wmain(int argc, wchar_t** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc > 1 && std::wstring(argv[1]) == L"handoff") return MeasureProgram(0, false) ? 0 : 1;
  if (argc > 1 && std::wstring(argv[1]) == L"leftovers") return MeasureLeftovers(0) && MeasureLeftovers(kLeftovers) ? 0 : 1;
  if (!LookAtFolder(L".done", "12,000 answered sales") || !LookAtFolder(L".xml", "12,000 sales present at start"))
    return 1;
  return MeasureProgram(0, false) && MeasureProgram(kAnswered, true) && MeasureLeftovers(0) &&
                 MeasureLeftovers(kLeftovers)
             ? 0
             : 1;
}
