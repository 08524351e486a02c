#pragma once
// What every operation of the program shares: the ports and the process state.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "device/DeviceLibrary.h"
#include "exchange/SeenFiles.h"
#include "app/outside/FailReason.h"
#include "app/Flags.h"
#include "app/sale/SaleRecord.h"
#include "app/settings/Settings.h"
#include "app/outside/ProgramStatus.h"

class View;
class FileSystem;
class CodePage;
class Regional;
class Clock;
class Host;
class XmlDom;
class FolderWatch;
class Sha256;

struct Ports {
  View& view;
  FileSystem& files;
  const CodePage& codePage;
  const Regional& regional;
  const Clock& clock;
  Host& host;
  DeviceLibrary& device;
  const XmlDom& xml;
  FolderWatch& watch;  // the DataFolder's change notification
  const Sha256& sha256;  // tells a sale file's bytes from other bytes
};

// The question to the operator about a sale the register's numbers cannot decide.
struct SaleQuestionState {
  bool open = false;  // shown, and not answered or closed since
  std::optional<std::int64_t> closedAtMs;  // closed without a decision
  std::optional<std::int64_t> outOfSightSinceMs;  // open, but minimised, hidden or behind
  bool awaitingSaid = false;
  bool notShownSaid = false;  // the dialog could not be made; said once
};

// What is owed from the run before, settled once the record and the folder can be read.
struct EarlierRunFiles {
  bool owed = false;  // set at start-up
  bool recordKnown = false;
  bool presentKnown = false;
};

// What lives as long as the process and more than one operation uses. What one operation
// alone uses is its own: the settings page's (SettingsHandlers.h), pairing's (Pairing.h), the
// sale road's between sales (SaleRoad.h) and one sale's (SaleRun.h).
struct AppContext {
  explicit AppContext(const Ports& p) : ports(p) {}

  Ports ports;
  Flags flags;
  Settings settings;
  std::u16string DataFolder;
  SeenFiles Seen;

  // The sale on the register whose outcome is not settled yet, and answers still to be
  // written; mirrored in the data folder (SaleRecord.h). The start-up, the poll, pairing, the
  // operator's question and the reports (which refuse while a sale is open) all look at it.
  SaleRecord InFlight;
  bool SaleRecordWarned = false;  // the record on disk is behind: said once, written again
  SaleQuestionState Question;
  EarlierRunFiles EarlierRun;
  // Reason files still to be written beside .fail answers (FailReason.h).
  FailReasons FailReasonsOwed;
  // Paths the file system could not tell about; each said once until it can again.
  std::set<std::u16string> UnreadablePaths;
  // Files in the folder under a name kept for the program, said once each.
  std::set<std::u16string> ReservedNamesSaid;
  // What NiloOKC.status says (StatusFile.h).
  ProgramStatus Status;
  // The system would not start the poll timer; tried again (OperationGuards.h).
  bool PollTimerFailed = false;

  // Helpers every operation uses.
  void Log(const std::u16string& line);
  // Sets the balloon text always; shows it only while the check box is ticked.
  void ReportBalloon(const std::u16string& text);
  // DeviceId as device text, converted anew for every call. A text the code page refuses is
  // logged and goes to the register empty, which then refuses the call.
  std::string DeviceId() const;
  std::string DeviceText(const std::u16string& text) const;
  std::u16string DataPath(const std::u16string& name) const { return DataFolder + u"\\" + name; }
};
