#include "fakes/AppHarness.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "SimExports.h"
#include "SimGlobal.h"
#include "engine/SimConfig.h"

AppHarness::AppHarness(const std::string& simConfig)
    : device(sim::ExportedApi()),
      ctx(Ports{view, flaky, codePage, regional, clock, host, device, xml, watch, sha256}) {
  journalPath_ = temp.NativePath() + "/journal.txt";
  sim::Global().Reset(sim::ParseSimConfig(simConfig + Files()));
  ctx.DataFolder = temp.PathOf(u"KASA1.kasiyer");
  files.CreateFolder(ctx.DataFolder);
  ctx.settings.DeviceId = u"KR5807491359";
  ctx.settings.ComPort = u"3";
  view.texts[Control::CommPortEdit] = ctx.settings.ComPort;
  view.texts[Control::DeviceIdEdit] = ctx.settings.DeviceId;
  view.texts[Control::Edit5] = u"120";
  view.selected[Control::ComboBox1] = 0;
}

std::string AppHarness::Files() const {
  return "\njournal = " + journalPath_ + "\nstate = " + temp.NativePath() + "/state.txt" +
         "\nunplugged = " + CablePath() + "\n";
}

void AppHarness::RestartRegister(const std::string& simConfig) {
  sim::Global().Reset(sim::ParseSimConfig(simConfig + Files()));
}

std::pair<int, int> AppHarness::RegisterNumbers() const {
  // From the register's memory, so that asking changes no call count.
  int zno = -1, receiptno = -1;
  std::ifstream in(temp.NativePath() + "/state.txt");
  for (std::string key; in >> key;) {
    if (key == "zno") in >> zno;
    if (key == "receiptno") in >> receiptno;
  }
  return {zno, receiptno};
}

void AppHarness::SetCable(bool plugged) {
  if (plugged) {
    std::remove(CablePath().c_str());
  } else {
    std::ofstream(CablePath()) << "out";
  }
}

std::vector<std::string> AppHarness::Journal() const {
  std::ifstream in(journalPath_);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# ", 0) != 0) lines.push_back(line);
  }
  return lines;
}

bool AppHarness::Logged(const std::u16string& line) const {
  return std::find(view.log.begin(), view.log.end(), line) != view.log.end();
}

std::vector<std::string> AppHarness::Calls(const std::string& function) const {
  std::vector<std::string> out;
  for (const auto& line : Journal()) {
    if (line.rfind(function + "(", 0) == 0) out.push_back(line);
  }
  return out;
}

void AppHarness::PutDataFile(const std::u16string& name, const std::string& bytes) {
  files.WriteFile(ctx.DataPath(name), bytes);
}

std::string AppHarness::ReadDataFile(const std::u16string& name) const {
  return files.ReadFile(ctx.DataPath(name)).value_or("<missing>");
}

bool AppHarness::DataFileExists(const std::u16string& name) const {
  return files.FileExists(ctx.DataPath(name));
}
