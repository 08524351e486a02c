#pragma once
// Process-wide flags through which the device operations keep out of each other's way.
struct Flags {
  bool Busy = false;              // a device operation is running
  bool ExitRequested = false;     // the next close ends the process
  bool ConnectAttempted = false;  // SYNC has run once; a further SYNC restarts
  bool DeviceReady = false;       // paired; device operations allowed
  bool PairingCancel = false;     // abort the pairing wait
  bool FirstActivation = true;    // the start-up pairing has not run yet
};
