#pragma once
// Pairing with the register and the start-up readout of its VAT rates and sections.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/TextLines.h"
#include "device/DeviceLibrary.h"

struct AppContext;
class SaleRoad;
class SettingsHandlers;

// Result codes of WaitForPairing.
enum PairingWait : int { kPaired = 0, kConfirmFailed = 1, kCancelled = 2, kTimedOut = 3 };

// The wait's limit in seconds.
inline constexpr std::uint16_t kPairingLimitSeconds = 30;
// After a wait that ended unpaired, the register is asked again this often.
inline constexpr std::int64_t kAskAgainMs = 30000;

struct VatRate {
  std::int32_t index = 0;
  double rate = 0;
};

class Pairing {
 public:
  // The road settles what an earlier run left on the register once the pairing succeeded.
  Pairing(AppContext& ctx, SettingsHandlers& settings, SaleRoad& road)
      : ctx_(ctx), settings_(settings), road_(road) {}

  // The connect branch of the SYNC button.
  void ConnectToDevice();
  // Runs one pairing; the result is the status line ("[+]" or "[-]" prefix).
  std::u16string PairDevice(const std::u16string& port);
  int WaitForPairing(std::uint16_t limitSeconds, bool& cancel);
  // Puts the names and VAT choices read at pairing into the section rows.
  void ShowSections();
  // The hidden cancel on the port label.
  void CancelPairingIfAsked();
  // After a wait that ended unpaired (the register off or its cable out), asks the library
  // whether the register is paired now, at most every kAskAgainMs; true once it says so, and
  // the pairing is then to be finished as SYNC does. Failures the operator must mend (the
  // port, the device id) are never asked about again.
  bool RegisterCameBack();

  // What the last pairing wrote into init.done or init.fail.
  const TextLines& LastResultLines() const { return ResultLines; }
  // The device ids the library holds from this process.
  const std::vector<std::u16string>& AddedDeviceIds() const { return AddedDevices; }

 private:
  void ReadVatRates();
  void ReadSections();
  void OnPaired();
  void OnNotPaired(const std::u16string& id, const std::u16string& status);
  std::u16string OpenAndWait(const std::u16string& port, const std::u16string& id);
  void SaveResultLines(const std::u16string& name, const char16_t* failureText);
  std::u16string SectionRateText(const SectionEntry& entry) const;

  AppContext& ctx_;
  SettingsHandlers& settings_;
  SaleRoad& road_;
  TextLines ResultLines;
  // The library keeps what it was given for the whole process: each port and device id is
  // handed to it once.
  std::vector<std::u16string> OpenedPorts;
  std::vector<std::u16string> AddedDevices;
  // The last configuration or pairing call's result.
  std::int32_t DeviceStatus = 0;
  bool registerPaired_ = false;  // the last pairing's wait ended paired
  bool serviceStarted_ = false;  // started once per process, like the ports and devices
  bool waitTimedOut_ = false;    // the last pairing got as far as the wait, which ran out
  // Asking again after a wait that ran out: for this port and id, from this time on.
  struct AskAgain {
    std::u16string port, id;
    std::int64_t lastMs = 0;
  };
  std::optional<AskAgain> askAgain_;
  // The register's tables, read once at pairing.
  std::array<VatRate, 8> VatRates{};
  std::array<SectionEntry, 8> Sections{};
};
