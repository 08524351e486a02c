#pragma once
// The i686 build against the x86_64 build. Both Nilo.exe builds get the same inputs, each with
// the stand-in register library of its own architecture, and what they leave behind is kept
// as named lists of lines so that the two runs can be compared line for line.
//
// This driver is a 64-bit program: it only sends window messages and reads files. Only the
// program under test and its library are 32-bit; under Wine they run emulated and take about
// a minute to start, so every wait here allows for that.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/NiloProcess.h"
#include "support/Till.h"

namespace arch {

// Bounds for the emulated i686 program (loaded machine included); they measure nothing.
inline constexpr DWORD kStartMs = 600000;
inline constexpr DWORD kStepMs = 180000;

// One architecture's build products: Nilo.exe, libArExternalEasy.dll (the stand-in) and
// nilo-check.exe, all in `folder` (with its trailing backslash).
struct Build {
  std::string name;
  std::wstring folder;
  WORD machine;  // IMAGE_FILE_MACHINE_AMD64 or IMAGE_FILE_MACHINE_I386
};

// The x86_64 build is the one beside this test program; the i686 build's folder comes from
// NILO_I686_BIN. Fails the calling test (never skips it) when a file is missing or is not
// of its architecture, so that the comparison cannot quietly run x86_64 against itself.
// Call as ASSERT_NO_FATAL_FAILURE(RequireBuild(build)).
Build X86_64();
Build I686();
void RequireBuild(const Build& build);

// Named lists of lines, in the order they were added.
struct Record {
  std::vector<std::pair<std::string, std::vector<std::string>>> items;
  void Add(const std::string& what, std::vector<std::string> lines) { items.emplace_back(what, std::move(lines)); }
  const std::vector<std::string>* Find(const std::string& what) const;
};

// Bytes split after every LF; a CR stays in its line, so line ends are compared too.
std::vector<std::string> SplitLines(const std::string& bytes);

// Expects both records to hold the same items with the same lines, and names the first
// differing line of each item that differs.
void ExpectSameRecords(const Record& x86_64, const Record& i686);

// A file of the source tree, by its path relative to the top folder ("docs/examples/nakit.xml").
std::wstring SourceFile(const std::string& relative);

// A till for `build`: its Nilo.exe and stand-in library, the stand-in's settings `simConfig`
// (UTF-8 lines) and NiloOKC.ini with port 3, the paired device id, balloons on, 120 s, the
// layout and a footer note. Call as ASSERT_NO_FATAL_FAILURE(LayTill(...)).
void LayTill(const Build& build, Till& till, const std::string& simConfig, bool detailed);

// Starts the program and waits until it is paired (init.done written) and its first activation
// has ended (it minimises the window as its last step), so that clicks find it idle; prints how
// long that took. Call as ASSERT_NO_FATAL_FAILURE(StartPaired(...)).
void StartPaired(const Build& build, NiloProcess& nilo, const Till& till);

// The answer's file name ("name.done" or "name.fail") once the program has answered the sale
// `name` and taken its file away; empty when that did not happen in time.
std::wstring WaitForAnswer(const Till& till, const std::wstring& name);

// The operation log as the window shows it, with this run's till folder named <till>.
std::vector<std::string> LogRecord(const NiloProcess& nilo, const Till& till);

// The journal with every block of up to `longest` calls to one of `calls` that repeats the
// block right before it left out. While the program waits (for the operator, say) it reads the
// register's numbers on every tick, and how many ticks that is depends on the machine, not on
// the build. Any other call counts every time: a doubled void is a difference.
std::vector<std::string> WithoutRepeatedCalls(const std::vector<std::string>& journal, std::size_t longest,
                                              const std::vector<std::string>& calls);

}  // namespace arch
