#pragma once
// What every operation of the program shares: the ports and the process state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/TextLines.h"
#include "device/DeviceLibrary.h"
#include "exchange/SaleRecords.h"
#include "exchange/SeenFiles.h"
#include "app/Flags.h"
#include "app/Settings.h"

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

  // The register's tables, read once at pairing.
  std::array<VatRate, 8> VatRates{};
  std::array<SectionEntry, 8> Sections{};

  // Helpers every operation uses.
  void Log(const std::u16string& line);
  // Sets the balloon text always; shows it only while the check box is ticked.
  void ReportBalloon(const std::u16string& text);
  // DeviceId as device text, converted anew for every call.
  std::string DeviceId() const;
  std::string DeviceText(const std::u16string& text) const;
  std::u16string DataPath(const std::u16string& name) const { return DataFolder + u"\\" + name; }
};
