#pragma once
// The end of the program's first activation: the start-up pairing and the steps after it (the
// SYNC button, the status, and the minimise that follows a successful pairing). For test
// bodies only (uses GoogleTest assertions).
#include <gtest/gtest.h>
#include <windows.h>

#include "support/NiloProcess.h"
#include "support/Timing.h"
#include "win32/ControlIds.h"

// Waits until the first activation has run to its end. The SYNC button follows the pairing's
// outcome (enabled again only when it failed) as the connect's last step on the window; what is
// left of the activation answers a send only inside the balloon's call to the shell and inside
// its own message pump, which stops as soon as its queue is empty, right before the minimise
// decision. Sends answered one after the other reach past both.
// Call it as ASSERT_NO_FATAL_FAILURE(WaitForFirstActivationEnd(nilo, paired)).
inline void WaitForFirstActivationEnd(const NiloProcess& nilo, bool paired) {
  ASSERT_TRUE(PollUntil(kStartTimeoutMs, [&] {
    return (IsWindowEnabled(GetDlgItem(nilo.Window(), IDC_BAGLANBTN)) != FALSE) == !paired;
  })) << "the SYNC button does not show the pairing's outcome";
  for (int send = 0; send < 4; ++send) ASSERT_TRUE(nilo.Send(WM_NULL, 0, 0).has_value()) << "no answer to a send";
}
