#pragma once
// What every operation of the program shares: the ports and the process state.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/TextLines.h"
#include "device/DeviceLibrary.h"
#include "exchange/SaleRecords.h"
#include "exchange/SeenFiles.h"
#include "app/FailReason.h"
#include "app/Flags.h"
#include "app/SaleRecord.h"
#include "app/Settings.h"
#include "app/StatusFile.h"

class View;
class FileSystem;
class CodePage;
class Regional;
class Clock;
class Host;
class XmlDom;
class FolderWatch;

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
};

struct VatRate {
  std::int32_t index = 0;
  double rate = 0;
};

// The question to the operator about a sale the register's numbers cannot decide.
struct SaleQuestionState {
  bool open = false;
  std::optional<std::int64_t> closedAtMs;  // closed without a decision
  bool awaitingSaid = false;
};

// What is owed from the run before, settled once the record and the folder can be read.
struct EarlierRunFiles {
  bool owed = false;  // set at start-up
  bool recordKnown = false;
  bool presentKnown = false;
};

// What the poll knows about the DataFolder between two looks.
struct FolderLook {
  bool due = true;            // the next look lists, whatever the watch says
  bool watchTrusted = true;   // false once a listing found a new file the watch never reported
  std::int64_t lastListMs = 0;
};

struct AppContext {
  explicit AppContext(const Ports& p) : ports(p) {}

  Ports ports;
  Flags flags;
  Settings settings;
  std::u16string DataFolder;

  TextLines SettingsLines;
  // The settings file existed but could not be read at start: the defaults it showed. While the
  // fields still show them, saves that the operator did not ask for leave the file alone.
  std::optional<Settings> UnreadSettingsShown;
  TextLines ResultLines;
  std::vector<std::u16string> FolderFiles;
  SeenFiles Seen;
  FolderLook Look;
  std::vector<std::u16string> OpenedPorts;
  std::vector<std::u16string> AddedDevices;

  // Library results carried between steps: the pairing result, then the basket handle.
  std::int32_t DeviceStatus = 0;
  std::int32_t LastError = 0;

  // The sale being printed and what the register answered for it.
  SaleRecords Sale;
  TextLines XmlRows;
  std::vector<TReceiptItem> BasketItems;
  std::int32_t ZNo = 0;
  std::int32_t ReceiptNo = 0;
  // The layout and footer note as they were when the sale started: a change on the settings
  // page holds from the next receipt.
  bool SaleDetailed = false;
  std::u16string SaleFooterNote;
  // The sale on the register whose outcome is not settled yet, and answers still to be
  // written; mirrored in the data folder (SaleRecord.h).
  SaleRecord InFlight;
  bool SaleRecordWarned = false;  // the record on disk is behind: said once, written again
  SaleQuestionState Question;
  EarlierRunFiles EarlierRun;
  // Paths the file system could not tell about; each said once until it can again.
  std::set<std::u16string> UnreadablePaths;
  // Reason files still to be written beside .fail answers (FailReason.h).
  FailReasons FailReasonsOwed;
  // What NiloOKC.status says (StatusFile.h).
  ProgramStatus Status;

  // The register's tables, read once at pairing.
  std::array<VatRate, 8> VatRates{};
  std::array<SectionEntry, 8> Sections{};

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
