#pragma once
// Pairing with the register and the start-up readout of its VAT rates and sections.
#include <cstdint>
#include <string>

struct AppContext;

// The connect branch of the SYNC button.
void ConnectToDevice(AppContext& ctx);

// Runs one pairing; the result is the status line ("[+]" or "[-]" prefix).
std::u16string PairDevice(AppContext& ctx, const std::u16string& port);

// Result codes of WaitForPairing.
enum PairingWait : int { kPaired = 0, kConfirmFailed = 1, kCancelled = 2, kTimedOut = 3 };
int WaitForPairing(AppContext& ctx, std::uint16_t limitSeconds, bool& cancel);

// Puts the names and VAT choices read at pairing into the section rows.
void ShowSections(AppContext& ctx);

// The hidden cancel on the port label.
void CancelPairingIfAsked(AppContext& ctx);

// The wait's limit in seconds.
inline constexpr std::uint16_t kPairingLimitSeconds = 30;
